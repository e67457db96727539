#pragma once
// Keys as the window system hands them to the program: through Qt's platform input, to the window
// that has the keyboard (none: the key is dropped), past Qt's modality, shortcuts and focus, as a
// user's typing reaches it.

#include <QString>

namespace PlatformKeys {

// Presses and releases the key (a Qt::Key), with the text it types.
void Press(int key, const QString& text = QString());
// Each character of text as its key.
void Type(const QString& text);

} // namespace PlatformKeys

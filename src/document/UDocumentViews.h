#pragma once
// The view classes of the score document that window descriptions name: the rulers and the page
// caption of the score window.

namespace UDocumentViews {

void RegisterClasses();

} // namespace UDocumentViews

// Starts the editor: kinescriber [FILE…] opens the score files given, or one new empty score.

#include "CKinescriberApp.h"
#include "QtApplicationHost.h"

int main(int argc, char** argv) {
    QtApplicationHost host(argc, argv);
    CKinescriberApp app(CKinescriberApp::StartFilesOf(argc, argv));
    return app.Run() ? 0 : 1;
}

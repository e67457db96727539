// Starts the editor: kinescriber [FILE…] opens the score files given, or one new empty score.

#include "CKinescriberApp.h"
#include "QtApplicationHost.h"

#include <filesystem>
#include <system_error>
#include <vector>

int main(int argc, char** argv) {
    QtApplicationHost host(argc, argv);
    std::vector<FSSpec> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        const std::filesystem::path path = std::filesystem::absolute(argv[i], error);
        files.push_back(FSSpec{error ? std::string(argv[i]) : path.string()});
    }
    CKinescriberApp app(std::move(files));
    return app.Run() ? 0 : 1;
}

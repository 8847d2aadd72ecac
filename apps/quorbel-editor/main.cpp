// The level editor executable: parses the command line and runs the editor.
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "apps/quorbel-editor/EditorApp.h"
#include "apps/quorbel-editor/EditorOptions.h"

// Turns the command line into options and hands them to EditorApp, whose Run result becomes the
// exit status. A bad argument prints the usage to standard error and returns 2, a help request
// prints it to standard output and returns 0, and an exception from the editor returns 1.
int main(int argc, char** argv) {
    EditorOptions options;
    try {
        options = EditorOptions::Parse(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "quorbel-editor: %s\n%s", e.what(), EditorOptions::Usage().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(EditorOptions::Usage().c_str(), stdout);
        return 0;
    }
    try {
        return EditorApp(options).Run();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quorbel-editor: %s\n", e.what());
        return 1;
    }
}

// The desktop application. It reads no arguments of its own; Qt may take its
// standard ones (such as -platform).

#include "hodgson/ui/application.h"

int main(int argc, char** argv) { return hodgson::ui::run_application(argc, argv); }

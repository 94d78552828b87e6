#pragma once
// The windows of the army list builder, created in the order the program starts them: the
// army list window first (its creation loads the catalogue), then the dialogs, hidden.

#include <filesystem>
#include <memory>

#include "ordovan/Main.h"

namespace korvath {
class Prompts;
}

namespace ordovan {

struct ComVars;

class OrdovanWindows {
public:
    OrdovanWindows(ComVars& vars, korvath::Prompts& prompts,
                   const std::filesystem::path& catalogueDir);
    ~OrdovanWindows();

    std::unique_ptr<TForm1> Form1;
};

}  // namespace ordovan

/*
 * Creates TForm1 from the shared variables, prompts and catalogue directory, and owns it until
 * destruction.
 */
#include "Windows.h"

namespace ordovan {

OrdovanWindows::OrdovanWindows(ComVars& vars, korvath::Prompts& prompts,
                               const std::filesystem::path& catalogueDir)
    : Form1(std::make_unique<TForm1>(vars, prompts, catalogueDir)) {}

OrdovanWindows::~OrdovanWindows() = default;

}  // namespace ordovan

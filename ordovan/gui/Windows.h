#pragma once
// The windows of the army list builder, created in the order the program starts them: the
// army list window first (its creation loads the catalogue), then the dialogs, hidden.

#include <filesystem>
#include <memory>

#include "ordovan/gui/Main.h"
#include "ordovan/gui/Print.h"
#include "ordovan/gui/Specs.h"
#include "ordovan/gui/Squad.h"
#include "ordovan/gui/Units.h"

namespace korvath {
class Prompts;
}

namespace ordovan {

struct ComVars;

class OrdovanWindows {
public:
    // The catalogue has been loaded into vars (FindAndLoadCatalogue); `catalogue` says how.
    OrdovanWindows(ComVars& vars, korvath::Prompts& prompts, const CatalogueResult& catalogue);
    // Loads the catalogue from that one folder first.
    OrdovanWindows(ComVars& vars, korvath::Prompts& prompts,
                   const std::filesystem::path& catalogueDir);
    ~OrdovanWindows();

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm2> Form2;
    std::unique_ptr<TForm4> Form4;
    std::unique_ptr<TForm5> Form5;
    std::unique_ptr<TForm6> Form6;
    std::unique_ptr<TForm7> Form7;
    std::unique_ptr<TForm8> Form8;
};

}  // namespace ordovan

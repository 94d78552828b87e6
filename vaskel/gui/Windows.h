#pragma once
// The terrain generator's windows: the generator window (its creation reads the catalogue) and
// the preview window.

#include <filesystem>
#include <memory>
#include <vector>

#include "vaskel/gui/Main.h"
#include "vaskel/gui/Print.h"

namespace vaskel {

class VaskelWindows {
public:
    VaskelWindows(Globvars& vars, korvath::Prompts& prompts,
                  const std::vector<std::filesystem::path>& catalogueFolders)
        : Form1(std::make_unique<TForm1>(vars, prompts, catalogueFolders)),
          Form3(std::make_unique<TForm3>(vars, prompts, Form1.get())) {
        Form1->Form3 = Form3.get();
        Form3->RerollSector = [form = Form1.get()](int sector) {
            return form->RerollSector(sector);
        };
    }
    ~VaskelWindows() { Form3.reset(); }

    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TForm3> Form3;
};

}  // namespace vaskel

#pragma once
// The code to scan on the printed summary: a QR code of the army's text (the text Copy Army as
// Text copies, which Paste Army Text reads back), with a line saying what it holds; or, when
// the text is too long for one code, a line saying so instead of a code.

#include <string>

#include "ordovan/core/ReportPage.h"

namespace ordovan {

// The line under the code: "The army as text (1,234 characters): Paste Army Text
// (Ctrl+Shift+V) reads it back.", or why there is no code.
std::string ArmyCodeCaption(const std::string& text, bool encoded);

// Below `y` on the current summary page when the code and its line fit above the page-full
// line, else on a summary page of its own.
void PrintArmyCode(const ReportPage& page, int y, const std::string& text);

}  // namespace ordovan

#pragma once
// The one place where stored bytes become display text and typed text becomes bytes:
// valid UTF-8 is shown as UTF-8, anything else as Windows-1252; typed text is stored as UTF-8.

#include <QString>
#include <string>
#include <string_view>

namespace korvath {

QString ToDisplay(std::string_view bytes);
std::string FromDisplay(const QString& text);

}  // namespace korvath

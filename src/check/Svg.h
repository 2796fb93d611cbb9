#pragma once

#include "check/Checker.h"

#include <string>

namespace vontaro::check {

// The page as an SVG picture at 96 DPI: the window's frame with the caption "Vontaro", the menu
// bar "Main", the inner area in the window's colour and each shown button at the place and
// size the panel gave it, with its caption (access key underlined), greyed when disabled.
// Each button is a <g class="button"> with data-index, holding its <rect> and <text>.
std::string PageSvg(const PagePicture& page);

} // namespace vontaro::check

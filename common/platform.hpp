// Everything a game program reaches its screen, keyboard, clock, speaker, files and other programs through.
#pragma once

#include "conventions.hpp"
#include "display.hpp"
#include "drawing.hpp"
#include "files.hpp"
#include "image_table.hpp"
#include "keys.hpp"
#include "numbers.hpp"
#include "program.hpp"
#include "text.hpp"
#include "timing.hpp"

#pragma once
#include <string>

// The wall clock's local time as "yyyy-MM-dd-HH:mm:ss", the form the game's records use.
std::string localTimeText();

#pragma once

namespace engine {
class Console;
}

// Console commands over the player record and the saved lists:
//   player                 {"ok":true,"player":{every field by its name}}
//   set FIELD VALUE        sets one player field; VALUE is the rest of the line
//   tasks | onlinerewards | records   the lists, {"ok":true,"tasks":[{...},...]}
//   save                   runs the four saves
void registerDataCommands(engine::Console& console);

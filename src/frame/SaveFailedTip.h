#pragma once

// The toast "Could not save", for a change the game keeps in memory but could not write (the
// files stay as they were, and the next save point tries again). Safe from any thread: the toast
// shows on the main one.
void ShowSaveFailedTip();

#pragma once

// Points the program state at the installation the companion runs from (its bin/ folder lies
// beside data/): the root and default images folders. Then opens the installation's panel model
// database read-only. Throws TDbError when the database cannot be opened.
void setUpModelDatabase();

#pragma once
#include <QString>

// The two language files live beside the program: "Trevolan.lng" (Italian, the source
// language) and "Trevolan.english.lng". Loading one retranslates every open window.
namespace language {
// Applies language n (2 English, anything else Italian) and sets the language suffix.
bool apply(int n);
int current();
}

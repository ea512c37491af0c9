// Localization (stub until implemented).
#include "localization.h"
const Translation kPortuguese[TRANSLATION_COUNT] = {};
const char *const kLangKeys[2] = {"en", "pt"};
// Returns the English text it is given, the same pointer, whatever language is chosen.
const char *tr(const char *english) { return english; }
void detectLanguage() {}

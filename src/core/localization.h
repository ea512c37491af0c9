// English and Brazilian Portuguese: the English text is the key.
#pragma once

struct Translation {
    const char *english;
    const char *portuguese;
};

enum { TRANSLATION_COUNT = 227 };
extern const Translation kPortuguese[TRANSLATION_COUNT];
extern const char *const kLangKeys[2]; // "en", "pt"

// The text to show for `english` in the current language.
const char *tr(const char *english);

// Start-up: Portuguese when the first preferred locale's language is "pt".
void detectLanguage();

// The Portuguese table and its lookup: what the text renderer can draw, format
// conversions that match their keys, exact byte comparison, the catalogue's
// texts finding their rows, and the start-up guess from the system's locale.
#include <gtest/gtest.h>

#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "core/localization.h"
#include "core/state.h"

namespace {

// The conversions of a printf format, in order ("%s", "%d", ...; "%%" is none).
std::vector<std::string> conversions(const char *format)
{
    std::vector<std::string> found;
    for (const char *p = format; *p; p++) {
        if (*p != '%') continue;
        const char *start = p++;
        if (*p == '%') continue;
        while (*p && !strchr("sdiuxXcpfgeEGn", *p)) p++;
        if (!*p) break;
        found.push_back(std::string(start, p + 1));
    }
    return found;
}

struct Lang {
    explicit Lang(int lang)
    {
        resetState();
        app.lang = lang;
    }
    ~Lang() { resetState(); }
};

} // namespace

// The 13 accented lower-case letters the text renderer draws over blanks.
TEST(Portuguese, OnlyLettersTheRendererDraws)
{
    const std::set<Uint32> drawable = {0xE1, 0xE0, 0xE2, 0xE3, 0xE9, 0xEA, 0xED,
                                       0xF3, 0xF4, 0xF5, 0xFA, 0xFC, 0xE7};
    for (int i = 0; i < TRANSLATION_COUNT; i++) {
        const char *p = kPortuguese[i].portuguese;
        size_t left = strlen(p);
        while (left > 0) {
            Uint32 cp = SDL_StepUTF8(&p, &left);
            if (cp < 0x80) continue;
            EXPECT_TRUE(drawable.count(cp)) << "row " << i << ": U+" << std::hex << cp << " in \""
                                            << kPortuguese[i].portuguese << "\"";
        }
        for (const char *e = kPortuguese[i].english; *e; e++) EXPECT_LT((unsigned char)*e, 0x80) << "row " << i;
    }
}

TEST(Portuguese, FormatsKeepTheirConversions)
{
    std::set<int> formatRows;
    for (int i = 0; i < TRANSLATION_COUNT; i++) {
        EXPECT_EQ(conversions(kPortuguese[i].portuguese), conversions(kPortuguese[i].english))
            << "row " << i << ": " << kPortuguese[i].english;
        if (!conversions(kPortuguese[i].english).empty()) formatRows.insert(i);
    }
    EXPECT_EQ(formatRows, (std::set<int>{33,  84,  85,  91,  94,  98,  99,  100, 102, 106, 107, 108, 109, 113, 114,
                                         115, 120, 121, 123, 133, 134, 135, 136, 137, 138, 139, 142, 143, 144, 145,
                                         164, 165, 166, 168, 173, 174, 196, 201, 205, 207, 220, 221, 222, 226}));
    EXPECT_EQ(conversions(kPortuguese[91].portuguese), (std::vector<std::string>{"%s", "%s"}));
}

TEST(Portuguese, EnglishKeysAreUniqueAndTrimmed)
{
    std::set<std::string> seen;
    for (int i = 0; i < TRANSLATION_COUNT; i++) {
        const char *e = kPortuguese[i].english;
        const char *p = kPortuguese[i].portuguese;
        ASSERT_TRUE(e && p && *e && *p) << "row " << i;
        EXPECT_TRUE(seen.insert(e).second) << "duplicate key, row " << i << ": " << e;
        for (const char *s : {e, p}) {
            size_t n = strlen(s);
            EXPECT_TRUE(s[0] != ' ' && s[n - 1] != ' ') << "row " << i << ": \"" << s << "\"";
        }
    }
}

// The two control hint lines separate their items with runs of blanks: three
// everywhere except in the Portuguese keyboard line, which uses two.
TEST(Portuguese, HintLinesBlankRuns)
{
    struct Case {
        const char *english;
        int items;
        int blanks; // in the Portuguese text
    };
    const Case cases[] = {
        {"D-pad: choose   A: change   L/R: game   Start: play   B: quit", 5, 3},
        {"Arrows: choose   Enter: change   PgUp/PgDn: game   Space: play   Esc: quit", 5, 2},
    };
    Lang pt(1);
    for (const Case &c : cases) {
        std::string english = c.english, portuguese = tr(c.english);
        ASSERT_NE(portuguese, english);
        auto separators = [](const std::string &s, int run) {
            std::string sep(run, ' ');
            int n = 0;
            for (size_t at = s.find(sep); at != std::string::npos; at = s.find(sep, at + run)) n++;
            return n;
        };
        EXPECT_EQ(separators(english, 3), c.items - 1);
        EXPECT_EQ(english.find("    "), std::string::npos);
        EXPECT_EQ(separators(portuguese, c.blanks), c.items - 1) << portuguese;
        EXPECT_EQ(portuguese.find(std::string(c.blanks + 1, ' ')), std::string::npos) << portuguese;
    }
}

TEST(Translate, ExactBytesOnly)
{
    struct Case {
        int lang;
        const char *text;
        const char *expected; // null: the argument itself comes back
    };
    const Case cases[] = {
        {1, "Off", "Desligado"},
        {1, "READY", "PRONTO"},
        {1, "Ready", "Pronto"},
        {1, "ready", "pronto"},
        {1, "Aspect", "Proporção"},
        {1, "In game: %s", "No jogo: %s"},
        {1, "Couldn't start %s (%s).", "Não foi possível iniciar %s (%s)."},
        {1, "off", nullptr},
        {1, "Off ", nullptr},
        {1, " Off", nullptr},
        {1, "Scanlines", nullptr},
        {1, "F11", nullptr},
        {1, "", nullptr},
        {0, "Off", nullptr},
        {0, "READY", nullptr},
    };
    for (const Case &c : cases) {
        Lang lang(c.lang);
        char argument[128]; // a copy, so that only the bytes can match
        SDL_strlcpy(argument, c.text, sizeof argument);
        const char *result = tr(argument);
        if (c.expected) EXPECT_STREQ(result, c.expected) << c.text;
        else EXPECT_EQ(result, argument) << "\"" << c.text << "\" lang " << c.lang;
    }
}

// Every English text of the option catalogue has a row, except the few that
// stay English on purpose. A typo in either table shows up here.
TEST(Translate, CatalogueTextsFindTheirRows)
{
    const std::set<std::string> untranslated = {
        "VSync",  "4:3 TV", "8:7 pixels", "Scanlines", "Widescreen", "Extras",   "Experimental",
        "F1",     "F2",     "F3",         "F4",        "F6",         "F8",       "F9",
        "F10",    "F11",    "F12",        "Shift+F1",  "Shift+F6",
    };
    Lang pt(1);
    std::set<std::string> texts = {"In game: %s"};
    for (int i = 0; i < OPTION_COUNT; i++) {
        const OptionDef &o = kOptions[i];
        if (o.section) texts.insert(o.section);
        texts.insert(o.label);
        for (int v = 0; v < o.count; v++) texts.insert(o.values[v]);
        texts.insert(o.desc);
        texts.insert(o.inGame);
    }
    for (const std::string &t : texts) {
        bool translated = tr(t.c_str()) != t;
        EXPECT_EQ(translated, untranslated.count(t) == 0) << "\"" << t << "\"";
    }
}

// The first preferred locale decides, by its language alone; a guessed
// language is not a chosen one.
TEST(DetectLanguage, FirstLocaleLanguagePt)
{
    struct Case {
        const char *locales;
        int lang;
    };
    const Case cases[] = {
        {"pt_BR", 1}, {"pt_PT", 1}, {"pt", 1},    {"pt_BR,en_US", 1}, {"en_US,pt_BR", 0},
        {"en_US", 0}, {"es_ES", 0}, {"PT_BR", 0}, {"ptx", 0},
    };
    for (const Case &c : cases) {
        Lang en(0);
        ASSERT_TRUE(SDL_SetHint(SDL_HINT_PREFERRED_LOCALES, c.locales));
        detectLanguage();
        EXPECT_EQ(app.lang, c.lang) << c.locales;
        EXPECT_FALSE(app.langChosen);
    }
    SDL_ResetHint(SDL_HINT_PREFERRED_LOCALES);
}

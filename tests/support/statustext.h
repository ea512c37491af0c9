// The footer's message for tests that draw or read it: `text` as the
// message, its colour and how long it shows left as they are.
#pragma once
#include "core/state.h"
#include "gamefiles/gamefiles.h"

#include <string>

inline void setStatusText(const char *text)
{
    bool good = app.statusGood;
    Uint64 until = app.statusUntil;
    setStatus(text, good);
    app.statusUntil = until;
}

// What the description panel says about a refusal in language `lang`.
inline std::string refusalTextIn(const Refusal &refusal, int lang)
{
    int shown = app.lang;
    app.lang = lang;
    char text[REFUSAL_TEXT_CAP];
    refusalText(text, &refusal);
    app.lang = shown;
    return text;
}

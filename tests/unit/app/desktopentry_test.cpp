// The Linux menu entry's text: where the XDG data home is, and the Exec line
// for launcher paths with every character the desktop entry format treats
// specially, read back the way a menu reads it.
#include <gtest/gtest.h>

#include "app/desktopentry.h"

#include <string.h>

#include <map>
#include <string>

namespace {

TEST(DesktopDataHome, XdgDataHomeWhenAbsoluteElseHomesLocalShare)
{
    struct Case {
        const char *xdg;  // XDG_DATA_HOME, null when unset
        const char *home; // HOME, null when unset
        const char *want; // null: no data home
    };
    const Case kCases[] = {
        {"/data/ana", "/home/ana", "/data/ana"},
        {"/data/ana/", "/home/ana", "/data/ana"},         // one folder, however written
        {nullptr, "/home/ana", "/home/ana/.local/share"},
        {"", "/home/ana", "/home/ana/.local/share"},      // empty is unset
        {"data", "/home/ana", "/home/ana/.local/share"},  // relative: ignored
        {"./data", "/home/ana/", "/home/ana/.local/share"},
        {"/", "/home/ana", "/"},
        {nullptr, "home/ana", nullptr},                   // nothing absolute
        {"data", nullptr, nullptr},
        {nullptr, nullptr, nullptr},
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(std::string(c.xdg ? c.xdg : "(unset)") + " / " + (c.home ? c.home : "(unset)"));
        char out[64];
        bool ok = desktopDataHome(out, sizeof out, c.xdg, c.home);
        EXPECT_EQ(ok, c.want != nullptr);
        EXPECT_STREQ(out, c.want ? c.want : "");
    }
    char small[12];
    EXPECT_FALSE(desktopDataHome(small, sizeof small, nullptr, "/home/ana")); // cut: refused
    EXPECT_STREQ(small, "");
}

// The value as a menu reads it: first the string escapes (\s \n \t \r \\),
// then the quoted argument (inside quotes '\' takes the next character as it
// is), then the field codes, where "%%" is one '%'. Empty when the value is
// not one quoted argument (after "env ", which runs it) or holds another
// field code, or when GLib would not find its program: GLib looks for the
// first word before it turns "%%" into '%'.
std::string execArgument(std::string value)
{
    if (value.compare(0, 4, "env ") == 0) value.erase(0, 4);
    else if (value.find('%') != std::string::npos) return "";
    std::string unescaped;
    for (size_t i = 0; i < value.size(); i++) {
        if (value[i] != '\\') {
            unescaped += value[i];
            continue;
        }
        if (++i == value.size()) return "";
        char c = value[i];
        unescaped += c == 's' ? ' ' : c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
    }
    if (unescaped.size() < 2 || unescaped.front() != '"' || unescaped.back() != '"') return "";
    std::string argument;
    for (size_t i = 1; i + 1 < unescaped.size(); i++) {
        char c = unescaped[i];
        if (c == '"') return ""; // a quote left unescaped ends the argument early
        if (c == '\\') {
            char next = unescaped[++i];
            if (next != '"' && next != '`' && next != '$' && next != '\\') return "";
            c = next;
        }
        if (c == '%') {
            if (unescaped[++i] != '%') return "";
        }
        argument += c;
    }
    return argument;
}

TEST(DesktopExecValue, QuotedSoThatMenusRunThePathItself)
{
    struct Case {
        const char *program;
        const char *want; // the value as written in the file; null: refused
    };
    const Case kCases[] = {
        {"/opt/zarvel/zarvel-launcher", "\"/opt/zarvel/zarvel-launcher\""},
        {"/home/ana/My Games/zarvel-launcher", "\"/home/ana/My Games/zarvel-launcher\""},
        {"/home/ana/\"Z\"/zarvel-launcher", "\"/home/ana/\\\\\"Z\\\\\"/zarvel-launcher\""},
        {"/home/ana/$HOME/zarvel-launcher", "\"/home/ana/\\\\$HOME/zarvel-launcher\""},
        {"/home/ana/`id`/zarvel-launcher", "\"/home/ana/\\\\`id\\\\`/zarvel-launcher\""},
        {"/home/ana/a\\b/zarvel-launcher", "\"/home/ana/a\\\\\\\\b/zarvel-launcher\""},
        {"/home/ana/100%/zarvel-launcher", "env \"/home/ana/100%%/zarvel-launcher\""},
        {"/home/ana/%f %u/zarvel-launcher", "env \"/home/ana/%%f %%u/zarvel-launcher\""},
        {"/home/ana/a=b/zarvel-launcher", "\"/home/ana/a=b/zarvel-launcher\""},
        {"/home/ana/100%=/zarvel-launcher", nullptr},        // env would take it for a variable
        {"/home/ana/Jogos ção 日本/zarvel-launcher", "\"/home/ana/Jogos ção 日本/zarvel-launcher\""},
        {"/home/ana/'x' ;|&<>~*?#()/zarvel-launcher", "\"/home/ana/'x' ;|&<>~*?#()/zarvel-launcher\""},
        {"zarvel-launcher", nullptr},                       // relative
        {"/home/ana/a\nb/zarvel-launcher", nullptr},         // control characters
        {"/home/ana/a\tb/zarvel-launcher", nullptr},
        {"/home/ana/a\x7f" "b/zarvel-launcher", nullptr},
        {"/home/ana/\xe7/zarvel-launcher", nullptr},          // Latin-1, not UTF-8
        {"/home/ana/\xc3/zarvel-launcher", nullptr},          // a cut sequence
        {"/home/ana/\xc0\xaf/zarvel-launcher", nullptr},      // overlong '/'
        {"/home/ana/\xed\xa0\x80/zarvel-launcher", nullptr},  // a surrogate
        {"/home/ana/\xf4\x90\x80\x80/zarvel-launcher", nullptr}, // past U+10FFFF
    };
    for (const Case &c : kCases) {
        SCOPED_TRACE(c.program);
        char out[256];
        bool ok = desktopExecValue(out, sizeof out, c.program);
        ASSERT_EQ(ok, c.want != nullptr);
        if (!ok) {
            EXPECT_STREQ(out, "");
            continue;
        }
        EXPECT_STREQ(out, c.want);
        EXPECT_EQ(execArgument(out), c.program); // and a menu runs exactly that file
    }
}

TEST(DesktopExecValue, RefusedWhenItDoesNotFit)
{
    const char *program = "/a\\b";           // "\"/a\\\\\\\\b\"": 9 bytes and the NUL
    char out[16];
    EXPECT_TRUE(desktopExecValue(out, 10, program));
    EXPECT_FALSE(desktopExecValue(out, 9, program));
    EXPECT_STREQ(out, "");
    EXPECT_FALSE(desktopExecValue(out, 6, program)); // ends inside the escape
}

// key -> value of every line below the group header; "" when the text is not
// one [Desktop Entry] group of key=value lines.
std::map<std::string, std::string> entryKeys(const std::string &text)
{
    std::map<std::string, std::string> keys;
    const std::string head = "[Desktop Entry]\n";
    if (text.compare(0, head.size(), head) != 0 || text.back() != '\n') return {};
    size_t at = head.size();
    while (at < text.size()) {
        size_t end = text.find('\n', at);
        std::string line = text.substr(at, end - at);
        size_t eq = line.find('=');
        if (eq == std::string::npos || keys.count(line.substr(0, eq))) return {};
        keys[line.substr(0, eq)] = line.substr(eq + 1);
        at = end + 1;
    }
    return keys;
}

TEST(DesktopEntryText, KeysForMenusAndDocks)
{
    char text[2048];
    const char *program = "/home/ana/Jogos/Zarvel $1/zarvel-launcher";
    size_t length = desktopEntryText(text, sizeof text, program);
    ASSERT_GT(length, 0u);
    EXPECT_EQ(length, strlen(text));
    std::map<std::string, std::string> keys = entryKeys(text);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Zarvel Launcher");
    EXPECT_FALSE(keys["Name[pt_BR]"].empty());
    EXPECT_FALSE(keys["Comment"].empty());
    EXPECT_NE(keys["Comment[pt_BR]"], keys["Comment"]);
    EXPECT_EQ(keys["Icon"], "zarvel-pc");
    EXPECT_EQ(keys["Categories"], "Game;");
    EXPECT_EQ(keys["StartupWMClass"], "zarvel-pc"); // the window's class and app id
    EXPECT_EQ(keys["Terminal"], "false");
    EXPECT_EQ(execArgument(keys["Exec"]), program);

    EXPECT_EQ(desktopEntryText(text, sizeof text, "zarvel-launcher"), 0u); // no absolute path
    EXPECT_STREQ(text, "");
    EXPECT_EQ(desktopEntryText(text, 100, program), 0u); // does not fit
    EXPECT_STREQ(text, "");
}

} // namespace

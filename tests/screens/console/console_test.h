// The running game with the developer console open over an empty scene.
#pragma once

#include "common/cfg.h"
#include "common/mgr_settings.h"
#include "drive/node_query.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/scenes.h"
#include "screens/console/pop_console.h"
#include "support/game_test.h"

namespace gm {

class ConsoleTest : public GameTest {
protected:
    GameManager& game() { return app().mgr_game; }
    Settings& settings() { return app().mgr_settings; }

    void open() {
        emptyScene();
        openOverlay(app(), "pop_console");
        untilOverlay("pop_console");
    }
    void reopen() {
        closeOverlay(app());
        untilOverlay("");
        openOverlay(app(), "pop_console");
        untilOverlay("pop_console");
    }
    ConsoleOverlay& console() {
        auto* overlay = dynamic_cast<ConsoleOverlay*>(app().scenes.currentOverlay());
        if (!overlay) throw std::runtime_error("the console is not open");
        return *overlay;
    }

    /// Presses the key of each character, as the player would with the right key set showing, then enter.
    void enter(std::string_view line) {
        for (const char c : line) console().processKey(keyOf(c));
        console().processKey("enter");
    }
    static std::string keyOf(char c) {
        static const std::map<char, std::string> NAMED = {{':', "colon"},     {'\\', "slash"},    {'-', "sub"},
                                                          {'_', "underline"}, {'/', "backslant"}, {',', "comma"},
                                                          {'.', "dot"},       {' ', "space"},     {'@', "at"}};
        if (const auto named = NAMED.find(c); named != NAMED.end()) return named->second;
        if (std::isupper(static_cast<unsigned char>(c))) {
            return "u_" + std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
        return std::string(1, c);
    }

    /// The rows of text on the screen, in order.
    std::vector<std::string> shown() {
        std::vector<std::string> lines;
        for (const NodePtr& row : findAll("lblLine")) lines.push_back(textOf(row).value_or(""));
        return lines;
    }
    /// What the last command printed: the rows between its echo and the new prompt.
    std::vector<std::string> answer() {
        const std::vector<std::string> lines = shown();
        auto echo = std::find_if(lines.rbegin() + 1, lines.rend(),
                                 [](const std::string& line) { return line.starts_with(">"); });
        return {echo.base(), lines.end() - 1};
    }
    std::vector<std::string> history() {
        std::vector<std::string> texts;
        for (const ConsoleEntry& entry : game().consoleHistory) texts.push_back(entry.text + entry.imagefn);
        return texts;
    }
    void turnGmOn() { settings().set("gm_mode", true); }
};

}  // namespace gm

/*
 * Splits a submitted console line into lower-cased words, finds the row of COMMANDS that the first
 * word names, and calls that row's function with a ConsoleCall. The gm command stores the setting
 * gm_mode, which runConsoleLine reads before it runs a row marked needsGmMode, so the functions
 * themselves do not test it. ConsoleCall only borrows the words and the line, so no command may
 * hold on to it after returning.
 */
#include "screens/console/console_commands.h"

#include <array>
#include <climits>
#include <cmath>

#include "base/number.h"
#include "base/random.h"
#include "common/cfg.h"
#include "common/mgr_settings.h"
#include "game/app.h"
#include "game/constants.h"
#include "game/mgr_game.h"
#include "game/ui/navigation.h"
#include "platform/device.h"
#include "screens/console/console_input.h"

namespace gm {

// The device's facts, in console_device.cpp.
void printDeviceInfo(const ConsoleCall& call);
void printLanguage(const ConsoleCall& call);
void printTime(const ConsoleCall& call);

namespace {

constexpr int ROLL_DEFAULT = 100;
constexpr double RICH_COINS = 1'000'000;
constexpr std::size_t MOST_EFFECTS_GIVEN = 4;
constexpr const char* GM_UNAVAILABLE = "GM mode is not available.";
constexpr const char* CANNOT_GET = "Cannot get this item.";

constexpr std::array<std::string_view, 14> ELIXIRS = {
    "primary_life_elixir",      "advanced_life_elixir",     "primary_str_elixir",    "advanced_str_elixir",
    "primary_spell_elixir",     "advanced_spell_elixir",    "primary_agile_elixir",  "advanced_agile_elixir",
    "primary_critical_elixir",  "advanced_critical_elixir", "primary_threat_elixir", "advanced_threat_elixir",
    "primary_knowledge_elixir", "advanced_knowledge_elixir"};

void say(const ConsoleCall& call, std::initializer_list<const char*> lines) {
    for (const char* line : lines) call.out.add(line);
}

// The text is written out here and not built from COMMANDS, so a new row in the table appears in
// it only when a line is added by hand.
void help(const ConsoleCall& call) {
    say(call, {"Help Information", "clear --Clear the console data and screen.",
               "info --Get informations of your device.", "lang --Get language informations of your device.",
               "rate --Rate the game.", "reset --Reset the game. All items and golds will be cleared.",
               "roll [max] --Roll a dice.", "time --Get current time.", "ver --Display version of game."});
}

void rate(const ConsoleCall& call) {
    call.app.device.openURL(call.app.cfg.text("appstoreRateURL"));
    call.out.add("Go rate, go go.");
}

void roll(const ConsoleCall& call) {
    const int rolled = call.app.random.rand(1, rollMaximum(call.word(1)));
    call.out.add("You rolled " + std::to_string(rolled));
}

void flitter(const ConsoleCall& call) {
    call.out.add("*********     Start Flitter Bird     *********");
    call.out.add(fmt::format("[Best Score: {}]", call.app.mgr_settings.getInt("fw.bestscore")));
    openOverlay(call.app, "flitter.pop_flitterbird");
}

/// An absent or empty word is no word at all: the build that ships without one has no GM mode.
void gm(const ConsoleCall& call) {
    // call.word(1) arrives lower-cased, so the configured word can be matched only if it holds no
    // capitals, and no blank either, since a blank would split it in two.
    const std::string word = call.app.cfg.text("gm_word");
    if (word.empty() || !call.hasWord(1) || call.word(1) != word) return call.out.add("Password is invalid.");
    call.app.mgr_settings.set("gm_mode", true);
    call.out.add("GM mode is turned on.");
}

void gmoff(const ConsoleCall& call) {
    call.app.mgr_settings.set("gm_mode", Value());
    call.out.add("GM mode is turned off.");
}

void vexil(const ConsoleCall& call) {
    Settings& settings = call.app.mgr_settings;
    if (settings.getBool("get_vexil_item")) return call.out.add("Hidden award already got!");
    // The flag is set only after the item has gone in: when addToInventory refuses, the award
    // stays open for another try.
    if (!call.app.mgr_game.addToInventory(ItemKey("emblem"))) return call.out.add(CANNOT_GET);
    settings.set("get_vexil_item", true);
    call.out.add("Hidden award found!");
}

void fakeid(const ConsoleCall& call) {
    Settings& settings = call.app.mgr_settings;
    // All three settings are written on each call, so words left out reset their keys: "fakeid 7
    // bob" stores 7 and bob and puts an empty Value in fake_country.
    const auto setOrRemove = [&](const char* key, std::size_t index) {
        settings.set(key, call.hasWord(index) ? Value(call.word(index)) : Value());
    };
    setOrRemove("fake_id", 1);
    setOrRemove("fake_name", 2);
    setOrRemove("fake_country", 3);
    call.out.add(call.hasWord(1) ? "Fake Id Set done." : "Fake Id cleared.");
}

void getelixir(const ConsoleCall& call) {
    for (const std::string_view elixir : ELIXIRS) call.app.mgr_game.addToInventory(ItemKey(elixir));
}

/// Only an item that the tables know: any other word would put a nameless thing in the bag.
void get(const ConsoleCall& call) {
    GameManager& game = call.app.mgr_game;
    ItemKey key(call.word(1));
    if (key.empty() || !game.itemsData.find(key.baseId())) return call.out.add(CANNOT_GET);
    // Words 2 to 5 are the effects, at most four. An empty word, left by two blanks in a row, is
    // skipped but still uses up a place: in "get a  b" word 2 is empty and b comes from word 3.
    for (std::size_t index = 2; index < 2 + MOST_EFFECTS_GIVEN && call.hasWord(index); ++index) {
        if (!call.word(index).empty()) key = key.withEffect(call.word(index));
    }
    call.out.add(game.addToInventory(key) ? "Item added to your inventory" : CANNOT_GET);
}

/// The game's switches have upper-case names, which a lower-cased word never reaches; made to reach them, this
/// would turn on GOD_MODE without the GM word. So it changes nothing; without both a name and a value it says nothing.
void cst(const ConsoleCall& call) {
    if (call.word(1).empty() || call.word(2).empty()) return;
    call.out.add("cst" + call.word(1) + " modified");
}

void levelUp(const ConsoleCall& call) {
    GameManager& game = call.app.mgr_game;
    // The team's entries are read only to choose heroes; the change goes through editRole by sid,
    // so an entry without one is passed over. Level and upgrade_point rise together, and the save
    // comes once, after the last hero.
    for (const RoleData& hero : game.getSavedTeam()) {
        if (!hero.sid || hero.level >= MAX_LEVEL) continue;
        game.editRole(*hero.sid, [](RoleData& role) {
            ++role.level;
            ++role.upgrade_point;
        });
    }
    game.save();
    call.out.add("All teammates upgraded.");
}

// The switches are only turned on here, and they sit in app.cst rather than in the settings.
// "rich" and an unknown word print nothing.
void cheat(const ConsoleCall& call) {
    const std::string& what = call.word(1);
    if (what == "levelup") return levelUp(call);
    if (what == "god") {
        call.app.cst.GOD_MODE = true;
        return call.out.add("God mode on.");
    }
    if (what == "auto") {
        call.app.cst.AUTO = true;
        return call.out.add("Auto mode on.");
    }
    if (what == "rich") call.app.mgr_game.addCoin(RICH_COINS);
}

/// Lowest level first; the sort is stable, so that one table always lists alike.
void listItems(const ConsoleCall& call, bool hideItemId) {
    if (call.word(1) != "item") return;
    std::vector<const ItemRecord*> items;
    for (const ItemRecord& item : call.app.mgr_game.itemsData) items.push_back(&item);
    std::ranges::stable_sort(items, {}, &ItemRecord::level_require);
    for (const ItemRecord* item : items) call.out.addItem(item->id, hideItemId);
}

// Rows are matched from the top by exact name, so names must be lower-case and unique. The size
// must equal the number of rows: a spare one would have an empty name and a null function, and a
// line that starts with a blank has an empty first word, which would match it.
const std::array<ConsoleCommand, 26> COMMANDS = {{
    {"help", false, help},
    {"hello", false, [](const ConsoleCall& call) { call.out.add("Hello friend."); }},
    {"rate", false, rate},
    {"clear", false, [](const ConsoleCall& call) { call.out.clear(); }},
    {"dir", false, [](const ConsoleCall& call) { call.out.add("There is no file for DIR."); }},
    {"ls", false, [](const ConsoleCall& call) { call.out.add("There is no files for ls."); }},
    {"info", false, printDeviceInfo},
    {"time", false, printTime},
    {"lang", false, printLanguage},
    {"img", false, [](const ConsoleCall& call) { call.out.addImage("images/bag.png"); }},
    {"roll", false, roll},
    {"fuck", false, [](const ConsoleCall& call) { call.out.add("#!%f!@$%@#!*@#*)!~$."); }},
    {"ver", false, [](const ConsoleCall& call) { call.out.add("Version " + call.app.cfg.text("version")); }},
    {"connect", false, [](const ConsoleCall& call) { call.out.add("The server is sleeping..."); }},
    {"reset", false,
     [](const ConsoleCall& call) {
         call.out.add(":) Just kidding. Your data is protected. No one cannot delete them.");
     }},
    {"flitter", false, flitter},
    {"gm", false, gm},
    {"gmoff", false, gmoff},
    {"vexil", false, vexil},
    {"fakeid", false, fakeid},
    {"getelixir", true, getelixir},
    {"get", true, get},
    {"cst", false, cst},
    {"cheat", true, cheat},
    {"list", false, [](const ConsoleCall& call) { listItems(call, true); }},
    {"whitebox", false, [](const ConsoleCall& call) { listItems(call, false); }},
}};

}  // namespace

const std::string& ConsoleCall::word(std::size_t index) const {
    static const std::string NONE;
    return hasWord(index) ? words[index] : NONE;
}

std::span<const ConsoleCommand> consoleCommands() {
    return COMMANDS;
}

void runConsoleLine(App& app, ConsoleOutput& out, const std::string& typed) {
    if (typed.empty()) return out.add("Nothing was changed.");
    // consoleWords gives at least one word for any line, so front() below has something to read;
    // for " help" it is empty and no row matches.
    const std::vector<std::string> words = consoleWords(typed);
    const ConsoleCall call{app, out, words, typed};
    for (const ConsoleCommand& command : consoleCommands()) {
        if (command.name != words.front()) continue;
        if (command.needsGmMode && !app.mgr_settings.getBool("gm_mode")) return out.add(GM_UNAVAILABLE);
        return command.run(call);
    }
    out.add("\"" + typed + "\" is not recognized as internal or external command.");
}

int rollMaximum(std::string_view word) {
    const std::optional<double> number = parseNumber(word);
    // The range is tested before the cast, which is undefined for a double outside int. The floor
    // test turns away fractions, and NaN as well, since NaN is unequal to itself. So "6" gives 6,
    // while "0", "2.5" and "abc" give 100.
    if (!number || *number < 1 || *number > INT_MAX || std::floor(*number) != *number) return ROLL_DEFAULT;
    return static_cast<int>(*number);
}

std::string languageWithoutCountry(std::string_view language, std::string_view country) {
    // The cut is by length alone: "zh-CN" with "CN" loses three characters and leaves "zh".
    // Capping it at the language's size keeps the subtraction below from wrapping, so "en" with
    // "US" gives an empty string.
    const std::size_t cut = std::min(language.size(), 1 + country.size());
    return std::string(language.substr(0, language.size() - cut));
}

}  // namespace gm

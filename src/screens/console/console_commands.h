// The developer console's command set: facts about the device, a few jokes, the bird game, GM mode and its cheats.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gm {

struct App;

/// Where commands print. Lines and pictures are kept in the console's history; item lines never are.
class ConsoleOutput {
public:
    virtual ~ConsoleOutput() = default;

    virtual void add(const std::string& text) = 0;
    virtual void addImage(const std::string& path) = 0;
    /// With `hideItemId` the line shows the item's name and kind instead of its id and name.
    virtual void addItem(const std::string& itemId, bool hideItemId) = 0;
    /// Empties the screen and the history.
    virtual void clear() = 0;
};

/// One command at work: the words of the line, lower-cased, and the line as it was typed.
struct ConsoleCall {
    App& app;
    ConsoleOutput& out;
    const std::vector<std::string>& words;
    const std::string& typed;

    /// The word at that place, counted from 0 at the command's name; "" beyond the end.
    const std::string& word(std::size_t index) const;
    bool hasWord(std::size_t index) const { return index < words.size(); }
};

struct ConsoleCommand {
    std::string_view name;
    bool needsGmMode;
    void (*run)(const ConsoleCall& call);
};

/// The commands in the order that help would list them.
std::span<const ConsoleCommand> consoleCommands();

/// Runs a submitted line: the command that its first word names, or a line saying that there is none.
void runConsoleLine(App& app, ConsoleOutput& out, const std::string& typed);

/// The number that roll draws up to: the word when it is a whole number from 1 that fits an int, else 100.
int rollMaximum(std::string_view word);

/// The interface language less as many characters as "-" and the country have together, as "lang" prints it.
std::string languageWithoutCountry(std::string_view language, std::string_view country);

}  // namespace gm

// The developer console: a prompt with a keyboard of its own, an output that lasts the run and a history of commands.
#pragma once

#include <optional>

#include "game/ui/screen.h"
#include "screens/console/console_commands.h"

namespace gm {

/// The output and the submitted commands live on the game manager, so that they outlast this overlay; the last entry
/// of the output always stands for the prompt, the line being typed. Keys act when touched, the two buttons when let
/// go, and the console plays no sound of its own.
class ConsoleOverlay : public Screen, private ConsoleOutput {
public:
    using Screen::Screen;

    void create() override;
    void destroy() override;

    /// A key of the keyboard, by its name: "a", "u_a", "7", "shift", "backspace", "enter", "colon" ...
    void processKey(std::string_view key);
    /// Runs one command, as enter does.
    void submit(const std::string& input);
    void showLowercase() { showCase(LOWER_CASE); }
    void showUppercase() { showCase(UPPER_CASE); }
    /// Shows the text in the last row; the history is not touched.
    void setLastLabel(const std::string& text);
    void add(const std::string& text, bool noHistory);
    void addImage(const std::string& path, bool noHistory);

private:
    static constexpr int LOWER_CASE = 0, UPPER_CASE = 1;

    /// A line of text, a picture, or an item.
    struct Row {
        std::string text, imagefn, itemId;
        bool hideItemId = false;
    };

    bool onLayoutEvent(const TuiEvent& event) override;
    void showCase(int keyCase);
    void recallCommand();
    void showInput();

    // ConsoleOutput
    void add(const std::string& text) override { add(text, false); }
    void addImage(const std::string& path) override { addImage(path, false); }
    void addItem(const std::string& itemId, bool hideItemId) override;
    void clear() override;

    void addRow(Row row);
    TuiPtr newRow(const Row& row, const TuiListener& listener);
    TuiPtr newTextRow(const std::string& text) const;
    TuiPtr newImageRow(const std::string& path) const;
    TuiPtr newItemRow(const Row& row, const TuiListener& listener);
    void jumpToEnd();

    std::shared_ptr<CustomList<Row>> list_;
    std::string text_;
    int currentCase_ = LOWER_CASE;
    std::optional<std::size_t> idxCommand_;
    bool isClosed_ = false;
};

}  // namespace gm

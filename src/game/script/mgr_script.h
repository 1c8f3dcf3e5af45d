// Runs the story scripts of quests, NPCs and battles, one line a frame.
#pragma once

#include <deque>
#include <map>

#include "base/lifetime.h"
#include "game/script/command_set.h"
#include "game/script/script_text.h"

namespace gm {

struct App;

/// Knows blocks, branches, waits, variables and the player's items; everything else is added by its host. Variables and
/// blocks last as long as the runner. A line that fails shows a toast, and the script goes on. A command may do
/// anything to its runner, even destroy it.
class ScriptRunner {
public:
    using Command = std::function<void(const ScriptCall&)>;

    explicit ScriptRunner(App& app);

    /// Takes the place of a command of that name, unless that is one of the runner's flow commands.
    void define(std::string_view name, Command command);
    /// The host must live for as long as the runner runs.
    template <class Host>
    void install(const CommandSet<Host>& commands, Host& host) {
        for (const auto& command : commands) {
            define(command.name, [&host, run = command.run](const ScriptCall& call) { run(host, call); });
        }
    }
    /// What every runner knows.
    static CommandSignatures builtInSignatures();

    /// Queues the lines behind those that wait, each with the context. `onFinished` is called once the queue is empty,
    /// unless another run comes first.
    void run(const Script& script, std::any context = {}, std::function<void()> onFinished = {});
    void run(std::string_view text, std::any context = {}, std::function<void()> onFinished = {});
    bool isIdle() const { return scriptPool_.empty(); }

    /// Queues a pause behind everything else.
    void pause();
    /// From inside a command, position 2 halts the script right after it.
    void insertPause(int position);
    bool isPaused() const;
    /// False when the runner is not paused.
    bool resume();

    /// Runs a block, if there is one of that name, right after the current line. Its lines read "@anchor.key".
    void gotoAnchor(std::string_view name, const Record& anchorParams = {});

    /// False or an absent value unsets the variable.
    void set(const std::string& variable, ScriptValue content);
    const ScriptValue& get(std::string_view variable) const;

    /// Stops the runner for good.
    void clear();

private:
    struct QueuedLine : ScriptLine {
        std::shared_ptr<const std::any> context;
        Record anchorParams;
        int serial = 0;  ///< Tells the line apart from its copies, whatever the command does to the queue.
    };

    static const CommandSet<ScriptRunner>& flowCommands();

    void cycle();
    void finish();
    void execute(const QueuedLine& line);
    ScriptValue substitute(const Value& param, const Record& anchorParams) const;
    void queueGoto(const Value& block);
    std::deque<QueuedLine>::iterator at(int position);
    void enqueue(std::deque<QueuedLine>::iterator place, QueuedLine line);
    void wait(const ScriptCall& call);
    void defineBlock(const ScriptCall& call);
    void gotoRandom(const ScriptCall& call);
    void branch(const ScriptCall& call);

    App& app_;
    std::deque<QueuedLine> scriptPool_;  ///< The first line is the one being executed.
    std::map<std::string, ScriptValue, std::less<>> mem_;
    std::map<std::string, std::vector<QueuedLine>, std::less<>> anchors_;
    std::map<std::string, Command, std::less<>> methodObj_;
    std::function<void()> onFinished_;
    bool isWaiting_ = false;  ///< Set by a line that stays first for another frame.
    int lastSerial_ = 0;
    Lifetime lifetime_;
};

}  // namespace gm

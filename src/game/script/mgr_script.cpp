/*
 * Drives a queue of script lines, executing the front one each time the runner's task comes round.
 * cycle hands a copy of that line to execute, which fills in variables, finds the command by name
 * and calls it; unless the command set isWaiting_, the line is then taken off. Blocks and branches
 * change the same queue: anchor lifts lines out into anchors_, and goto inserts copies of them
 * behind the current line.
 */
#include "game/script/mgr_script.h"

#include <algorithm>

#include "base/random.h"
#include "common/log.h"
#include "common/taskengine.h"
#include "game/app.h"
#include "game/mgr_game.h"
#include "game/script/basic_commands.h"

namespace gm {
namespace {

constexpr std::string_view VARIABLE_MARK = "@";
constexpr std::string_view ANCHOR_VALUE_MARK = "@anchor.";
constexpr const char* PAUSE = "pause";
constexpr const char* WAIT_BEGAN = "wait";  ///< The variable that holds when the running wait began.
constexpr int AFTER_CURRENT = 2;
constexpr std::string_view REPORT_END = "----------------------------------";

std::partial_ordering order(const Value& a, const Value& b) {
    if (a.isNumber() && b.isNumber()) return a.asNumber() <=> b.asNumber();
    if (a.isText() && b.isText()) return a.asText() <=> b.asText();
    fail("cannot compare {} with {}", a.kindName(), b.kindName());
}

// False or "nil" on the right asks whether the left side is absent. An unset variable is what
// false leaves behind in set, so a plain comparison would not match it.
bool isEqual(const ScriptValue& a, const ScriptValue& b) {
    const bool standsForAbsent = b.value == Value(false) || b.value == Value("nil");
    return standsForAbsent ? a.isAbsent() : a == b;
}

bool holds(const ScriptValue& a, std::string_view relation, const ScriptValue& b) {
    if (relation == "=") return isEqual(a, b);
    if (relation == "<>") return !isEqual(a, b);
    if (relation == "<") return std::is_lt(order(a.value, b.value));
    if (relation == ">") return std::is_gt(order(a.value, b.value));
    if (relation == "<=") return std::is_lteq(order(a.value, b.value));
    if (relation == ">=") return std::is_gteq(order(a.value, b.value));
    return false;
}

void reportFailure(App& app, const std::string& command, const std::string& error) {
    app.log.debug("---------COMMAND Error----------");
    app.log.debug(command);
    app.log.debug(error);
    app.log.debug(REPORT_END);
    app.mgr_game.showtip("tip.error", {command, error});
}

void reportUnknown(const Log& log, const std::string& command) {
    log.debug("---------UNKNOWN COMMAND----------");
    log.debug(command);
    log.debug(REPORT_END);
}

}  // namespace

const CommandSet<ScriptRunner>& ScriptRunner::flowCommands() {
    static const CommandSet<ScriptRunner> COMMANDS = {
        {"print",
         [](ScriptRunner& runner, const ScriptCall& call) {
             if (call.has(1)) runner.app_.log.debug(call.value(1));
         }},
        {PAUSE, [](ScriptRunner& runner, const ScriptCall&) { runner.isWaiting_ = true; }},
        {"wait", &ScriptRunner::wait},
        {"anchor", &ScriptRunner::defineBlock},
        {"goto", [](ScriptRunner&, const ScriptCall& call) { call.jump(1); }, {Arg::Block}},
        {"gotoRand", &ScriptRunner::gotoRandom, {Arg::Blocks}},
        {"condition", &ScriptRunner::branch, {Arg::Any, Arg::Any, Arg::Any, Arg::Block, Arg::Block}},
    };
    return COMMANDS;
}

CommandSignatures ScriptRunner::builtInSignatures() {
    CommandSignatures signatures = signaturesOf(flowCommands());
    std::ranges::copy(signaturesOf(basicCommands()), std::back_inserter(signatures));
    return signatures;
}

ScriptRunner::ScriptRunner(App& app) : app_(app) {
    install(flowCommands(), *this);
    install(basicCommands(), app);
    app.te.addTask(lifetime_, {.name = "_script", .loop = LOOP_FOREVER, .onEnded = [this] { cycle(); }});
}

void ScriptRunner::define(std::string_view name, Command command) {
    // The flow commands are protected only once they are in the map, which lets the constructor
    // install them first and keeps hosts from replacing them later.
    const bool isFlow = std::ranges::count(flowCommands(), name, &HostCommand<ScriptRunner>::name) > 0;
    if (isFlow && methodObj_.contains(name)) return;
    methodObj_.insert_or_assign(std::string(name), std::move(command));
}

void ScriptRunner::run(const Script& script, std::any context, std::function<void()> onFinished) {
    const auto shared = std::make_shared<const std::any>(std::move(context));
    for (const ScriptLine& line : script) enqueue(scriptPool_.end(), {line, shared});
    onFinished_ = std::move(onFinished);
}

void ScriptRunner::run(std::string_view text, std::any context, std::function<void()> onFinished) {
    run(parseScript(text), std::move(context), std::move(onFinished));
}

void ScriptRunner::pause() {
    enqueue(scriptPool_.end(), {{PAUSE}});
}

void ScriptRunner::insertPause(int position) {
    enqueue(at(position), {{PAUSE}});
}

bool ScriptRunner::isPaused() const {
    return !isIdle() && scriptPool_.front().command == PAUSE;
}

bool ScriptRunner::resume() {
    if (!isPaused()) return false;
    // The pause line sets isWaiting_ whenever it runs and so stays in front; taking it off is what
    // lets the script go on.
    scriptPool_.pop_front();
    return true;
}

void ScriptRunner::gotoAnchor(std::string_view name, const Record& anchorParams) {
    const auto block = anchors_.find(name);
    if (block == anchors_.end()) return;
    // Counted from the end, which a line inserted before it leaves where it is.
    const auto fromEnd = scriptPool_.end() - at(AFTER_CURRENT);
    // With five lines queued, the place after the current one is four from the end; each insertion
    // goes there again, so the lines land in block order. The iterator is computed anew because
    // inserting into a deque invalidates it. The lines are copied, so a block can run again, and
    // they keep the context of the run that defined them.
    for (QueuedLine line : block->second) {
        line.anchorParams = anchorParams;
        enqueue(scriptPool_.end() - fromEnd, std::move(line));
    }
}

void ScriptRunner::set(const std::string& variable, ScriptValue content) {
    if (content.isAbsent() || content.value == Value(false)) {
        mem_.erase(variable);
    } else {
        mem_[variable] = std::move(content);
    }
}

const ScriptValue& ScriptRunner::get(std::string_view variable) const {
    static const ScriptValue UNSET;
    const auto found = mem_.find(variable);
    return found == mem_.end() ? UNSET : found->second;
}

void ScriptRunner::clear() {
    // Ended first, so that a cycle or finish still on the stack sees the runner as gone and leaves
    // its members alone.
    lifetime_.end();
    scriptPool_.clear();
    anchors_.clear();
    mem_.clear();
    onFinished_ = nullptr;
}

void ScriptRunner::cycle() {
    if (isIdle()) return finish();
    const Owner self = lifetime_;
    isWaiting_ = false;
    // A copy, since the command may change the queue or destroy the runner.
    const QueuedLine line = scriptPool_.front();
    execute(line);
    // The lifetime is asked first, because isWaiting_ cannot be read once the runner is destroyed.
    // A waiting line stays in front and is executed again next time.
    if (!self.isAlive() || isWaiting_) return;
    // Found again, since a command may have put lines in front of itself.
    const auto done = std::ranges::find(scriptPool_, line.serial, &QueuedLine::serial);
    if (done != scriptPool_.end()) scriptPool_.erase(done);
}

void ScriptRunner::finish() {
    if (!onFinished_) return;
    const Owner self = lifetime_;
    GameManager& game = app_.mgr_game;
    try {
        // Emptied before the call, so that the callback runs once and lives in a temporary even if
        // it destroys the runner; game is fetched beforehand for the same reason.
        std::exchange(onFinished_, nullptr)();
    } catch (const std::exception& error) {
        game.showtip("tip.error", {error.what(), ""});
    }
    // The callback of a run that was made from inside this one is dropped with it.
    if (self.isAlive()) onFinished_ = nullptr;
}

void ScriptRunner::execute(const QueuedLine& line) {
    App& app = app_;
    const auto found = methodObj_.find(line.command);
    if (found == methodObj_.end()) return reportUnknown(app.log, line.command);

    std::vector<ScriptValue> params;
    for (const Value& param : line.params) params.push_back(substitute(param, line.anchorParams));
    // Copied, since the command may redefine its own name or destroy the runner while it runs, and
    // with it the entry in methodObj_.
    const Command command = found->second;
    try {
        command(ScriptCall(*this, std::move(params), line.context));
    } catch (const std::exception& error) {
        reportFailure(app, line.command, error.what());
    }
}

ScriptValue ScriptRunner::substitute(const Value& param, const Record& anchorParams) const {
    if (!param.isText()) return {param};
    const std::string_view text = param.asText();
    // Tested before the plain mark, which it also begins with: "@anchor.hp" reads hp from the
    // block's parameters, "@hp" reads the variable hp. Only a whole parameter is replaced, not a
    // mark inside a text.
    if (text.starts_with(ANCHOR_VALUE_MARK)) return {anchorParams[text.substr(ANCHOR_VALUE_MARK.size())]};
    if (text.starts_with(VARIABLE_MARK)) return get(text.substr(VARIABLE_MARK.size()));
    return {param};
}

auto ScriptRunner::at(int position) -> std::deque<QueuedLine>::iterator {
    // Position 1 is the front. With one line queued, position 2 becomes index 1, which is the end,
    // so an insertion there appends.
    return scriptPool_.begin() + std::clamp(position - 1, 0, static_cast<int>(scriptPool_.size()));
}

void ScriptRunner::enqueue(std::deque<QueuedLine>::iterator place, QueuedLine line) {
    line.serial = ++lastSerial_;
    scriptPool_.insert(place, std::move(line));
}

// The queued goto takes a turn of its own, and its block receives no anchor parameters. An absent
// block makes a goto that does nothing.
void ScriptRunner::queueGoto(const Value& block) {
    enqueue(at(AFTER_CURRENT), {{"goto", {block}}});
}

// The line is executed afresh each time, so the start is kept in a variable. For a wait of 2 begun
// at 10, the first call stores 10 and stays in front; at 12 the difference is no longer below 2,
// and the variable is unset so that the next wait starts anew.
void ScriptRunner::wait(const ScriptCall& call) {
    const double duration = call.has(1) ? call.number(1) : 0;
    const double now = app_.clock.now();
    const double began = get(WAIT_BEGAN).value.toNumber().value_or(now);
    isWaiting_ = now - began < duration;
    set(WAIT_BEGAN, {isWaiting_ ? Value(began) : Value()});
}

// From anchor a, x, y, anchor_end, z the lines x and y move into the block and only z stays
// queued, so a block does not run where it is written. The copy has to come before the erase,
// which invalidates both iterators. Without an anchor_end the whole rest of the queue goes into
// the block before the failure is raised.
void ScriptRunner::defineBlock(const ScriptCall& call) {
    const auto first = at(AFTER_CURRENT);
    const auto last = std::ranges::find(first, scriptPool_.end(), "anchor_end", &QueuedLine::command);
    const bool isClosed = last != scriptPool_.end();
    std::vector<QueuedLine> lines(first, last);
    scriptPool_.erase(first, isClosed ? std::next(last) : last);
    anchors_[call.text(1)] = std::move(lines);
    if (!isClosed) fail("the block \"{}\" has no anchor_end", call.text(1));
}

void ScriptRunner::gotoRandom(const ScriptCall& call) {
    int count = 0;
    while (call.has(count + 1)) ++count;
    queueGoto(count > 0 ? call.value(app_.random.rand(1, count)) : Value());
}

void ScriptRunner::branch(const ScriptCall& call) {
    queueGoto(call.value(holds(call.at(1), call.value(2).toText(), call.at(3)) ? 4 : 5));
}

}  // namespace gm

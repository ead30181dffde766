#include "soak/modelJudge.h"

#include <algorithm>

#include "characters/player.h"
#include "levelplay/game.h"
#include "pieces/mapObject.h"
#include "soak/modelState.h"

namespace kw::soak {

namespace {

using levels::board;

constexpr int ringSize = game::rewindBufferSize;
// Searches for the moves behind the steps of one settled moment stop here: the traces leave at
// most one or two candidates per step, so this is only reached when the game went astray.
constexpr long searchBudget = 200'000;

bool isStopRecord(const rewindData& r) { return r.xPos == -1 && r.yPos == 0 && !r.pObject; }

bool settled(const game& g) {
    if (g.field().rewinding || !g.field().animatingObjects.empty()) return false;
    for (player* p : playersOn(g.field()))
        if (p->currentAnimation != mapObject::animationTypes::idle || p->star || p->isAutowalking())
            return false;
    return true;
}

// Everything the field shows is in the ring: the level cells match their recorded copy and each
// character stands on the tile last recorded for it.
bool allRecorded(const game& g) {
    for (int y = g.field().levelStartTileY; y < g.field().levelEndTileY; ++y)
        for (int x = g.field().levelStartTileX; x < g.field().levelEndTileX; ++x)
            if (g.field().cellAt(x, y) != g.field().rewindLevel[y][x]) return false;
    for (player* p : playersOn(g.field()))
        if (p->getTileX() != p->rewindX || p->getTileY() != p->rewindY) return false;
    return true;
}

}  // namespace

std::string modelJudge::start(const game& g, std::string_view levelFile) {
    judging_ = false;
    board fromFile;
    try {
        fromFile = board::fromLayout(levels::parseLevelBytes(levelFile));
    } catch (const std::exception&) {
        ++figures_.levelsSkipped;  // not a level the model reads: codes above 8, three characters
        return {};
    }
    if (fromFile.playerCount == 0) {
        ++figures_.levelsSkipped;
        return {};
    }
    board built;
    if (std::string problem = boardOf(g, built); !problem.empty()) return "the level as built: " + problem;
    if (std::string problem = boardDifference(built, fromFile); !problem.empty())
        return "the level as built is not its file: " + problem + "\n" + describeBoard(built);
    ++figures_.levelsJudged;
    judging_ = true;
    history_ = {fromFile};
    pending_.clear();
    lastIndex_ = g.field().rewindIndex;
    changed_ = false;
    return {};
}

std::string modelJudge::afterFrame(const game& g, bool rewindAsked) {
    settledNow_ = false;
    if (!judging_) return {};
    if (std::string problem = readRing(g, rewindAsked); !problem.empty()) return problem;
    if (!settled(g) || !allRecorded(g)) return {};
    settledNow_ = true;
    return atSettledMoment(g);
}

std::string modelJudge::readRing(const game& g, bool rewindAsked) {
    const int index = g.field().rewindIndex;
    const int ahead = (index - lastIndex_ + ringSize) % ringSize;
    if (ahead == 0) return {};
    if (ahead < ringSize / 2) {
        for (int slot = lastIndex_; slot != index; slot = (slot + 1) % ringSize) {
            const rewindData& r = g.field().rewindBuffer[slot];
            if (r.firstObject) {
                pending_.emplace_back();
            } else if (pending_.empty()) {
                lastIndex_ = index;
                return "a record was added to step " + std::to_string(history_.size() - 1) +
                       ", which had already settled: one rewind step would undo two moves";
            }
            stepTrace& trace = pending_.back();
            if (r.yPos == -1) {
                trace.isSwitch = true;
                continue;
            }
            const auto who = std::find_if(g.field().playerList.begin(), g.field().playerList.end(),
                                          [&](fieldCharacter* c) { return &c->piece() == r.pObject; });
            if (who != g.field().playerList.end()) {
                const std::size_t i = std::size_t(who - g.field().playerList.begin());
                trace.moved[i] = true;
                trace.from[i] = {std::int8_t(r.xPos - g.field().levelStartTileX + 1),
                                 std::int8_t(r.yPos - g.field().levelStartTileY)};
            } else {
                trace.cells.emplace_back(r.xPos - g.field().levelStartTileX + 1,
                                         r.yPos - g.field().levelStartTileY);
            }
        }
        lastIndex_ = index;
        changed_ = true;
        return {};
    }
    // Backwards: each first record between the new index and the old one is a step taken back.
    // Two switches in a row also cancel this way (the newest record becomes the stop record).
    const bool rewindStep = !isStopRecord(g.field().rewindBuffer[index]);
    if (rewindStep && g.levelComplete()) return "a step was rewound after the level was won";
    if (rewindStep && !rewindAsked)
        return "a step was rewound with no rewind asked for (fire, a pointer or the pause menu)";
    int steps = 0;
    for (int slot = index; slot != lastIndex_; slot = (slot + 1) % ringSize)
        steps += g.field().rewindBuffer[slot].firstObject;
    lastIndex_ = index;
    changed_ = true;
    for (int i = 0; i < std::max(steps, 1); ++i) {
        if (!pending_.empty()) {
            pending_.pop_back();  // undone before it settled: nothing to compare it with
            continue;
        }
        if (history_.size() < 2) return "the game took back a step the model never saw it record";
        history_.pop_back();
    }
    if (!rewindStep || !pending_.empty()) return {};
    return compareAfterRewind(g);
}

std::string modelJudge::compareAfterRewind(const game& g) {
    ++figures_.rewindChecks;
    board now;
    if (std::string problem = boardOf(g, now); !problem.empty()) return "after a rewind step: " + problem;
    if (std::string problem = boardDifference(now, history_.back()); !problem.empty())
        return "after a rewind step the field is not the state before the step it undid (step " +
               std::to_string(history_.size()) + "): " + problem + "\nin the game:\n" + describeBoard(now) +
               "the model:\n" + describeBoard(history_.back());
    return {};
}

std::string modelJudge::atSettledMoment(const game& g) {
    board now;
    if (std::string problem = boardOf(g, now); !problem.empty()) return "at a settled moment: " + problem;
    // Every settled frame is compared; the count is of those after a recorded change.
    if (changed_) ++figures_.settledChecks;
    changed_ = false;
    if (pending_.empty()) {
        if (std::string problem = boardDifference(now, history_.back()); !problem.empty())
            return "at a settled moment the field is not the model's state after step " +
                   std::to_string(history_.size() - 1) + ": " + problem + "\nin the game:\n" +
                   describeBoard(now) + "the model:\n" + describeBoard(history_.back());
        return {};
    }
    std::vector<board> path;
    long budget = searchBudget;
    if (!follow(0, history_.back(), now, path, budget))
        return "no " + std::to_string(pending_.size()) + " model move(s) from step " +
               std::to_string(history_.size() - 1) + " make the recorded step(s) " + traceText() +
               "\nbefore, in the model:\n" + describeBoard(history_.back()) + "now, in the game:\n" +
               describeBoard(now);
    figures_.stepsFollowed += long(pending_.size());
    history_.insert(history_.end(), path.begin(), path.end());
    pending_.clear();
    return {};
}

bool modelJudge::follow(std::size_t step, const board& from, const board& target, std::vector<board>& path,
                        long& budget) const {
    if (step == pending_.size()) return from == target;
    for (int m = 0; m < levels::moveCount && budget > 0; ++m) {
        --budget;
        board next = from;
        levels::moveEffects fx;
        if (!levels::applyMove(next, levels::move(m), fx) || !fits(pending_[step], from, next)) continue;
        path.push_back(next);
        if (follow(step + 1, next, target, path, budget)) return true;
        path.pop_back();
    }
    return false;
}

// The move changed only cells the step recorded, moved exactly the characters it recorded from
// where it recorded them, and is a switch exactly when the step is one. A recorded cell may keep its kind: a
// rock can fall into the cell another rock left.
bool modelJudge::fits(const stepTrace& trace, const board& before, const board& after) const {
    if (trace.isSwitch != (before.active != after.active)) return false;
    for (std::size_t i = 0; i < before.playerCount; ++i) {
        if (trace.moved[i] != (before.players[i] != after.players[i])) return false;
        if (trace.moved[i] && trace.from[i] != before.players[i]) return false;
    }
    for (int y = 0; y < board::height; ++y)
        for (int x = 0; x < board::width; ++x)
            if (before.at(x, y) != after.at(x, y) &&
                std::find(trace.cells.begin(), trace.cells.end(), std::make_pair(x, y)) == trace.cells.end())
                return false;
    return true;
}

std::string modelJudge::traceText() const {
    std::string text;
    for (const stepTrace& t : pending_) {
        text += t.isSwitch ? "[switch" : "[";
        for (std::size_t i = 0; i < t.moved.size(); ++i)
            if (t.moved[i]) text += " character " + std::to_string(i);
        for (const auto& [x, y] : t.cells)
            text += " (" + std::to_string(x - 1) + "," + std::to_string(y) + ")";
        text += " ]";
    }
    return text;
}

}  // namespace kw::soak

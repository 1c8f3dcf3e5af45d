// The players' message board: a paged list of posts kept by the game server, with pictures, rewards to claim and,
// for moderators, buttons that delete posts or move them.
#pragma once

#include <any>

#include "game/ui/screen.h"
#include "online/board/msgboard_post.h"
#include "online/board/msgboard_row.h"

namespace gm {

class BusyGuard;
class ServerList;
class TuiButton;

/// Opened with the parameters of the scene that Close returns to: ReturnTo, or a stage point's BattleSceneParams.
/// From sending a claim or a moderation until its answer every press is ignored, so that nothing cancels it.
class MsgboardScene : public Screen {
public:
    static constexpr double LIST_TIMEOUT = 120;

    MsgboardScene(App& app, std::any params);
    ~MsgboardScene() override;

    void create() override;
    /// Leaving ends the pictures' downloads at once, before the board has faded out.
    void hide(ScenePhase phase) override;
    void destroy() override;

    /// Loads and shows the page that is shown now.
    void refresh();
    /// The new post is seen on the first page.
    void showPage(int page);
    int page() const;

private:
    bool onLayoutEvent(const TuiEvent& event) override;
    void onPress(std::string_view id, TuiObject& node) override;

    void clearList();
    void addRows(const List& rows);
    void onRowPress(const MsgboardPost& post, const TuiEvent& event);
    void claim(const MsgboardPost& post, TuiButton& button);
    void moderate(const std::string& op, const MsgboardPost& post, TuiButton& button);

    std::any lastParams_;
    std::string nextScene_;
    std::string ownId_;
    std::shared_ptr<CustomList<MsgboardPost>> list_;
    std::unique_ptr<MsgboardRows> rows_;
    std::unique_ptr<ServerList> pages_;
    std::unique_ptr<BusyGuard> busy_;
};

}  // namespace gm

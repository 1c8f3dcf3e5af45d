// The desktop's photo library: the pictures in the user's pictures folder.
#pragma once

#include <functional>

#include "base/file.h"
#include "platform/display/node.h"

namespace gm {

class Platform;
class Rect;
class ScrollView;

/// A list of the pictures, newest first, under a preview of the selected one. The rows' ids are "photo", the buttons'
/// "photoChoose" and "photoCancel". It removes its parent, the modal layer, before it reports.
class PhotoPicker : public Group {
public:
    PhotoPicker(Platform& platform, Path destination, std::function<void(bool isChosen)> onDone);

private:
    void addList(Box place);
    void addRow(ScrollView& list, const Path& picture, double y);
    void addButtons(double y);
    void select(const Path& picture, Rect& row);
    void showNotice(const std::string& notice);
    void choose();
    void close(bool isChosen);

    Platform& platform_;
    Path destination_;
    std::function<void(bool)> onDone_;
    GroupPtr preview_;
    Path selected_;
    Rect* selectedRow_ = nullptr;
};

}  // namespace gm

#pragma once

#include <QString>

#include <functional>
#include <vector>

class Canvas;

// One embedded picture: its resource prefix and alias, its size in pixels and
// the drawing that makes it.
struct PictureSpec {
    QString prefix;
    QString alias;
    int width;
    int height;
    std::function<void(Canvas&)> draw;
};

// Every picture the generator makes, in resource order.
std::vector<PictureSpec> pictureTable();

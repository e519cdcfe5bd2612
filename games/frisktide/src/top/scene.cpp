/*
 * Looks up a part by its path and applies one operation to it when the lookup succeeds. The
 * playback steps go through clip, so a part that exists but is not a pg::Clip is skipped as well.
 * Skipping is silent: a misspelt path shows only as a step without effect.
 */
#include "top/scene.hpp"

namespace frisktide::scene {

std::shared_ptr<pg::Clip> clip(const pg::Container& in, std::string_view path) { return in.get<pg::Clip>(path); }

void stop(const pg::Container& in, std::string_view path) {
    if (auto c = clip(in, path)) c->stop();
}

void play(const pg::Container& in, std::string_view path) {
    if (auto c = clip(in, path)) c->play();
}

void playFrom(const pg::Container& in, std::string_view path, int frame) {
    if (auto c = clip(in, path)) c->playFrom(frame);
}

void playFrom(const pg::Container& in, std::string_view path, std::string_view label) {
    if (auto c = clip(in, path)) c->playFrom(label);
}

void showFrame(const pg::Container& in, std::string_view path, int frame) {
    if (auto c = clip(in, path)) c->showFrame(frame);
}

void showFrame(const pg::Container& in, std::string_view path, std::string_view label) {
    if (auto c = clip(in, path)) c->showFrame(label);
}

void setVisible(const pg::Container& in, std::string_view path, bool visible) {
    // Uses the plain child, so parts that are not clips can be shown and hidden too.
    if (auto n = in.child(path)) n->setVisible(visible);
}

}  // namespace frisktide::scene

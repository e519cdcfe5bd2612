#pragma once
// Null-safe steps on the named parts of a scene. The art places parts on spans of frames, so a
// nested part may be absent on the current frame of its clip: a step on an absent part is
// skipped.
#include <memory>
#include <string_view>

#include "pg/display/clip.hpp"

namespace frisktide::scene {

std::shared_ptr<pg::Clip> clip(const pg::Container& in, std::string_view path);

void stop(const pg::Container& in, std::string_view path);
void play(const pg::Container& in, std::string_view path);
void playFrom(const pg::Container& in, std::string_view path, int frame);
void playFrom(const pg::Container& in, std::string_view path, std::string_view label);
void showFrame(const pg::Container& in, std::string_view path, int frame);
void showFrame(const pg::Container& in, std::string_view path, std::string_view label);
void setVisible(const pg::Container& in, std::string_view path, bool visible);

}  // namespace frisktide::scene

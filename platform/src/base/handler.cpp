/*
 * Keeps a shared flag true from an object's construction until its destruction.
 */
#include "pg/base/handler.hpp"

namespace pg {

Object::Object() : alive_(std::make_shared<bool>(true)) {}
Object::~Object() { *alive_ = false; }

}  // namespace pg

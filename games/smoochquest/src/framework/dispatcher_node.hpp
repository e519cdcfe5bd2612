#pragma once
// One listener held by an EventsManager: an event source, a type, a handler and a capture flag,
// plus the groups it was created with.
#include <memory>
#include <string>
#include <vector>

#include "pg/display/event.hpp"

namespace smoochquest {

class EventsManager;

class DispatcherNode : public std::enable_shared_from_this<DispatcherNode> {
public:
    // Enters the node into each of eventGroups and, if autoAdd, starts it.
    static std::shared_ptr<DispatcherNode> create(EventsManager& manage, pg::Emitter& eventDispatcher,
                                                  std::string eventType, pg::Handler eventListener,
                                                  std::vector<std::string> eventGroups, bool autoAdd = true,
                                                  bool eventUseCapture = false);

    // Registers (or unregisters) the handler with the source; a source that no longer exists
    // is left alone.
    void startEvent();
    void stopEvent();

    void addToGroups(const std::vector<std::string>& eventGroups);
    // With removeFromAllGroups the node leaves the groups it was created with (groups it joined
    // by a later re-add keep it); otherwise it leaves the groups listed, if any.
    void removeFromGroups(bool removeFromAllGroups = true, const std::vector<std::string>* groupsToRemoveFrom = nullptr);

    const pg::Handler& listener() const { return listener_; }
    bool useCapture() const { return useCapture_; }
    pg::Emitter* dispatcher() const { return dispatcher_; }
    const std::string& type() const { return type_; }
    const std::vector<std::string>& groups() const { return groups_; }

private:
    DispatcherNode(EventsManager& manage, pg::Emitter& eventDispatcher, std::string eventType, pg::Handler eventListener,
                   std::vector<std::string> eventGroups, bool eventUseCapture);

    EventsManager* eManager_;
    pg::Handler listener_;
    bool useCapture_;
    pg::Emitter* dispatcher_;
    std::weak_ptr<const bool> dispatcherAlive_;
    std::string type_;
    std::vector<std::string> groups_;
};

}  // namespace smoochquest

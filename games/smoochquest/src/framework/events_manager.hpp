#pragma once
// A registry of listeners, held per event source and type and optionally in named groups, so a
// screen can drop everything it registered in one call. Listeners are identified within their
// source and type by (handler, capture flag). A node stays in the source table when it is
// removed singly or by group (a later add or resume reuses it); only removeAll takes nodes out.
// Operations on anything the registry does not hold, and on the group name "", do nothing.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/dispatcher_node.hpp"
#include "pg/display/node.hpp"

namespace smoochquest {

// A list of group names, or none. None means "noGroup" when adding and "no list" when removing;
// an empty list given stays empty.
using GroupList = std::optional<std::vector<std::string>>;

class EventsManager : public pg::Container {
public:
    using NodePtr = std::shared_ptr<DispatcherNode>;
    static constexpr std::string_view kNoGroup = "noGroup";

    void addListener(pg::Emitter& eventDispatcher, std::string_view eventType, const pg::Handler& eventListener,
                     const GroupList& eventGroups = std::nullopt, bool autoAdd = true, bool eventUseCapture = false);
    void removeListener(pg::Emitter& eventDispatcher, std::string_view eventType, const pg::Handler& eventListener,
                        bool autoRemove = true, bool eventUseCapture = false, bool autoRemoveFromAllGroup = true,
                        const GroupList& groupsToRemoveFrom = std::nullopt);
    void removeNode(const NodePtr& node, bool autoRemove = true, bool autoRemoveFromAllGroup = true,
                    const GroupList& groupsToRemoveFrom = std::nullopt);
    void removeAllFromGroup(std::string_view group, bool autoRemove = true);
    void removeAll(bool autoRemove = true);

    void suspend(pg::Emitter& eventDispatcher, std::string_view eventType, const pg::Handler& eventListener,
                 bool eventUseCapture = false);
    void suspendAllFromGroup(std::string_view group);
    void resume(pg::Emitter& eventDispatcher, std::string_view eventType, const pg::Handler& eventListener,
                bool eventUseCapture = false);
    void resumeAllFromGroup(std::string_view group);

    void addNodeToGroup(const NodePtr& node, std::string_view group);
    void removeNodeFromGroup(const NodePtr& node, std::string_view group);
    // Takes the node out of every group's list.
    void removeNodeFromEveryGroup(const NodePtr& node);
    std::int32_t getNodePositionInGroup(const NodePtr& node, std::string_view group) const;
    NodePtr getNode(pg::Emitter& eventDispatcher, std::string_view eventType, const pg::Handler& eventListener,
                    bool eventUseCapture = false) const;

private:
    using NodeList = std::vector<NodePtr>;
    struct Source {
        pg::Emitter* source;
        std::weak_ptr<const bool> alive;
        std::vector<std::pair<std::string, NodeList>> types;   // in order of first use
    };

    const Source* findSource(const pg::Emitter& eventDispatcher) const;
    const NodeList* findList(const pg::Emitter& eventDispatcher, std::string_view eventType) const;
    NodeList& listFor(pg::Emitter& eventDispatcher, std::string_view eventType);
    NodeList* groupList(std::string_view group);
    static NodePtr match(const NodeList& list, const pg::Handler& eventListener, bool eventUseCapture);

    std::vector<Source> dispatchers_;   // in order of first use
    std::map<std::string, NodeList, std::less<>> groups_;
};

}  // namespace smoochquest

#pragma once
// A button with up, over and down looks and a hit area; its parts never take the pointer
// themselves: the button is the target.
#include <memory>
#include <string_view>

#include "pg/display/node.hpp"

namespace pg {

struct SymbolDef;

class Button : public Container {
public:
    enum class Look { Up, Over, Down };
    Button();
    explicit Button(std::string_view symbol);
    explicit Button(const SymbolDef* def);

    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    Look look() const { return look_; }
    void setLook(Look l);

    Node* hitTarget(Point local) override;

private:
    void build(const SymbolDef* def);
    std::shared_ptr<Container> up_, over_, down_, hit_;
    Look look_ = Look::Up;
    bool enabled_ = true;
};

}  // namespace pg

/*
 * Lays two nodes on one spot and finds them again by name, so the state is kept in the parent's
 * children, as their visibility, and not in the pair.
 */
#include "screens/common/FacePair.h"

using namespace engine;

namespace btframework {

void FacePair::addTo(Node& parent, Node* onFace, Node* offFace, Vec2 center) const {
    parent.addChild(onFace, center)->setName(on);
    parent.addChild(offFace, center)->setName(off);
}

void FacePair::show(const Node& parent, bool isOn) const {
    if (Node* face = parent.getChildByName(on))
        face->setVisible(isOn);
    if (Node* face = parent.getChildByName(off))
        face->setVisible(!isOn);
}

} // namespace btframework

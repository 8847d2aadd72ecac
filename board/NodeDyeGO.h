// Holds the colouring-plan entry a cell object currently carries.
// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

#include "board/NodeDye.h"
#include "engine/Component.h"

class NodeDyeGO : public engine::Component {
public:
    // Shared: after a jump the start and landing cells hold the same entry object.
    std::shared_ptr<::NodeDye> NodeDye;
};

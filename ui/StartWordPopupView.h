// The plain start-word popup: the level's opening story text.
#pragma once

#include "ui/StoryWordPopup.h"

class StartWordPopupView : public StoryWordPopup {};

// The plain random-words popup: story lines shown while the level is played.
#pragma once

#include "ui/StoryWordPopup.h"

class RandomWordPopupView : public StoryWordPopup {};

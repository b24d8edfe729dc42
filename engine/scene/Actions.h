#pragma once

// Every action, for game code that uses several.
#include "engine/scene/Action.h"
#include "engine/scene/CallFunc.h"
#include "engine/scene/DelayTime.h"
#include "engine/scene/FadeActions.h"
#include "engine/scene/MoveActions.h"
#include "engine/scene/RepeatForever.h"
#include "engine/scene/RotateActions.h"
#include "engine/scene/ScaleActions.h"
#include "engine/scene/Sequence.h"
#include "engine/scene/Spawn.h"

#pragma once

// Everything in the maths area, for game code.
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Mathf.h"
#include "engine/math/QuaternionMath.h"
#include "engine/math/Random.h"
#include "engine/math/Rotation.h"
#include "engine/math/Types.h"
#include "engine/math/VectorMath.h"

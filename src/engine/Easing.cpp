/*
 * Computes easing curves and looks them up by name. Evaluate settles the two ends itself and
 * passes only what lies between to Raw, which holds one formula for each curve. Back, elastic and
 * spring curves leave the range 0 to 1 on the way, so callers must accept such values. A new curve
 * needs its enumerator, a case in Raw and a row in kNames.
 */
#include "engine/Easing.h"

#include <cmath>
#include <numbers>

namespace
{
constexpr float kPi = std::numbers::pi_v<float>;
// Sets how far the back curves overshoot: with this value EaseInBack dips to about -0.1 near t =
// 0.42.
constexpr float kBack = 1.70158f;

// Four parabolas of equal steepness, each shifted to its own low point (0, 0.75, 0.9375,
// 0.984375). Neighbours meet at 1: at t = 1 / 2.75 the first gives 1, and the second gives 0.25 +
// 0.75. Changing one constant alone breaks these joins.
float OutBounce(float t)
{
    const float n1 = 7.5625f;
    const float d1 = 2.75f;
    if (t < 1.0f / d1)
    {
        return n1 * t * t;
    }
    if (t < 2.0f / d1)
    {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1)
    {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// Expects t strictly between 0 and 1. Some formulas miss the exact ends, and the circular ones
// would take the root of a negative number beyond them.
float Raw(Ease ease, float t)
{
    switch (ease)
    {
    case Ease::Linear:
        return t;
    case Ease::EaseInQuad:
        return t * t;
    case Ease::EaseOutQuad:
        return 1.0f - (1.0f - t) * (1.0f - t);
    case Ease::EaseInOutQuad:
        // The in-out curves run the ease-in at double speed up to 0.5, then its mirror image. Here
        // t = 0.25 gives 0.125 and t = 0.75 gives 0.875. The leading factors 2, 4, 8 and 16 of the
        // power curves make the first half end at 0.5.
        return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
    case Ease::EaseInCubic:
        return t * t * t;
    case Ease::EaseOutCubic:
        return 1.0f - std::pow(1.0f - t, 3.0f);
    case Ease::EaseInOutCubic:
        return t < 0.5f ? 4.0f * t * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 3.0f) / 2.0f;
    case Ease::EaseInQuart:
        return t * t * t * t;
    case Ease::EaseOutQuart:
        return 1.0f - std::pow(1.0f - t, 4.0f);
    case Ease::EaseInOutQuart:
        return t < 0.5f ? 8.0f * std::pow(t, 4.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 4.0f) / 2.0f;
    case Ease::EaseInQuint:
        return std::pow(t, 5.0f);
    case Ease::EaseOutQuint:
        return 1.0f - std::pow(1.0f - t, 5.0f);
    case Ease::EaseInOutQuint:
        return t < 0.5f ? 16.0f * std::pow(t, 5.0f) : 1.0f - std::pow(-2.0f * t + 2.0f, 5.0f) / 2.0f;
    case Ease::EaseInSine:
        return 1.0f - std::cos(t * kPi / 2.0f);
    case Ease::EaseOutSine:
        return std::sin(t * kPi / 2.0f);
    case Ease::EaseInOutSine:
        return -(std::cos(kPi * t) - 1.0f) / 2.0f;
    case Ease::EaseInExpo:
        // Near t = 0 this approaches 2^-10, about 0.001, rather than 0.
        return std::pow(2.0f, 10.0f * t - 10.0f);
    case Ease::EaseOutExpo:
        return 1.0f - std::pow(2.0f, -10.0f * t);
    case Ease::EaseInOutExpo:
        return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                        : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
    case Ease::EaseInCirc:
        return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::EaseOutCirc:
        return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
    case Ease::EaseInOutCirc:
        return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                        : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
    case Ease::EaseInBack:
        return (kBack + 1.0f) * t * t * t - kBack * t * t;
    case Ease::EaseOutBack:
        return 1.0f + (kBack + 1.0f) * std::pow(t - 1.0f, 3.0f) + kBack * std::pow(t - 1.0f, 2.0f);
    case Ease::EaseInOutBack:
    {
        // The in-out form halves its output, which would halve the overshoot too; the larger
        // constant keeps it near 0.1.
        const float c2 = kBack * 1.525f;
        return t < 0.5f
                   ? (std::pow(2.0f * t, 2.0f) * ((c2 + 1.0f) * 2.0f * t - c2)) / 2.0f
                   : (std::pow(2.0f * t - 2.0f, 2.0f) * ((c2 + 1.0f) * (t * 2.0f - 2.0f) + c2) + 2.0f) / 2.0f;
    }
    case Ease::EaseInElastic:
        // A sine wave with a period of 0.3 in t, whose swing doubles every 0.1. The shift of 10.75
        // puts the sine at -1 when t = 1, so the curve ends on 1.
        return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * (2.0f * kPi / 3.0f));
    case Ease::EaseOutElastic:
        return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * (2.0f * kPi / 3.0f)) + 1.0f;
    case Ease::EaseInOutElastic:
    {
        // Gives a period of 0.225 in t. At t = 0.5 the sine is -1, so both halves meet at 0.5.
        const float c5 = (2.0f * kPi) / 4.5f;
        return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f
                        : (std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c5)) / 2.0f +
                              1.0f;
    }
    case Ease::EaseInBounce:
        // OutBounce turned around in both time and value, so the small bounces come first.
        return 1.0f - OutBounce(1.0f - t);
    case Ease::EaseOutBounce:
        return OutBounce(t);
    case Ease::EaseInOutBounce:
        // Each half stretches its part of t to the full 0 to 1 range before bouncing.
        return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                        : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    case Ease::Spring:
    {
        // The sine part fades out as t nears 1, and the last factor falls from 2.2 to 1, so the
        // curve settles on 1 after passing it: t = 0.5 already gives about 1.05.
        float v = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) *
                  (1.0f + (1.2f * (1.0f - t)));
        return v;
    }
    }
    // Reached only by a value that matches no enumerator, which then acts as linear.
    return t;
}

struct Named
{
    std::string_view name;
    Ease ease;
};

constexpr Named kNames[] = {
    {"linear", Ease::Linear},
    {"easeInQuad", Ease::EaseInQuad},
    {"easeOutQuad", Ease::EaseOutQuad},
    {"easeInOutQuad", Ease::EaseInOutQuad},
    {"easeInCubic", Ease::EaseInCubic},
    {"easeOutCubic", Ease::EaseOutCubic},
    {"easeInOutCubic", Ease::EaseInOutCubic},
    {"easeInQuart", Ease::EaseInQuart},
    {"easeOutQuart", Ease::EaseOutQuart},
    {"easeInOutQuart", Ease::EaseInOutQuart},
    {"easeInQuint", Ease::EaseInQuint},
    {"easeOutQuint", Ease::EaseOutQuint},
    {"easeInOutQuint", Ease::EaseInOutQuint},
    {"easeInSine", Ease::EaseInSine},
    {"easeOutSine", Ease::EaseOutSine},
    {"easeInOutSine", Ease::EaseInOutSine},
    {"easeInExpo", Ease::EaseInExpo},
    {"easeOutExpo", Ease::EaseOutExpo},
    {"easeInOutExpo", Ease::EaseInOutExpo},
    {"easeInCirc", Ease::EaseInCirc},
    {"easeOutCirc", Ease::EaseOutCirc},
    {"easeInOutCirc", Ease::EaseInOutCirc},
    {"easeInBack", Ease::EaseInBack},
    {"easeOutBack", Ease::EaseOutBack},
    {"easeInOutBack", Ease::EaseInOutBack},
    {"easeInElastic", Ease::EaseInElastic},
    {"easeOutElastic", Ease::EaseOutElastic},
    {"easeInOutElastic", Ease::EaseInOutElastic},
    {"easeInBounce", Ease::EaseInBounce},
    {"easeOutBounce", Ease::EaseOutBounce},
    {"easeInOutBounce", Ease::EaseInOutBounce},
    {"spring", Ease::Spring},
};
} // namespace

float Evaluate(Ease ease, float t)
{
    if (t <= 0.0f)
    {
        // Fixed results make the ends exact for every curve and hold them for t outside the range.
        return 0.0f;
    }
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    return Raw(ease, t);
}

std::optional<Ease> EaseFromName(std::string_view name)
{
    for (const Named& n : kNames)
    {
        // The match is exact, including case: "linear" is found, "Linear" yields nullopt.
        if (n.name == name)
        {
            return n.ease;
        }
    }
    return std::nullopt;
}

/*
 * Hands out the one AppState, built on the first call and shared afterwards.
 */
#include "core/app/app_state.h"

namespace korvel {

AppState& appState()
{
    static AppState state;
    return state;
}

}  // namespace korvel

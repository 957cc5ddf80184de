#pragma once

namespace dischost {

/// Adds the components that animate and decorate the UI: the skeleton views, drawn shapes, mesh effects and flights.
void RegisterUiEffectTypes();

} // namespace dischost

#pragma once

namespace kestrova {

// The three ways the store can be opened, tried in this order at start-up.
enum class StoreConfiguration { cloudSynchronised, local, inMemory };

} // namespace kestrova

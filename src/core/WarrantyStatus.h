#pragma once

namespace kestrova {

// A warranty has no stored status: every user derives it from the days remaining at the moment
// of use, with these thresholds.
enum class WarrantyStatus { active, expiringSoon, expired };

constexpr WarrantyStatus statusForDaysRemaining(int days)
{
    if (days < 0)
        return WarrantyStatus::expired;
    if (days <= 30)
        return WarrantyStatus::expiringSoon;
    return WarrantyStatus::active;
}

} // namespace kestrova

/*
 * Registers the currency product type as a data asset.
 */
#include "economy/Currency.h"

MAKIRUN_DATA_ASSET(Zanfor::Shop::Currency, "Currency")

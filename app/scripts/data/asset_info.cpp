#include "scripts/data/asset_info.h"

// AssetInfo is a plain record; its only behaviour lives inline in the header.

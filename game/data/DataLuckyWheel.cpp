/*
 * Draws a prize row by position alone; rows carry no weights.
 */
#include "game/data/DataLuckyWheel.h"

#include "engine/core/Random.h"

int DataLuckyWheel::GetIdLuckyWheel(engine::Random& random) const { return random.Range(0, static_cast<int>(ListDataRewrds.size())); }

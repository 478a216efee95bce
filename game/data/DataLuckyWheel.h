#pragma once
// The lucky-wheel table's settings that the save store reads (configuration; never written).
struct DataLuckyWheel {
  int NumberSpinDaily = 3;  // video spins offered per day
};

#pragma once
// How the navigation mesh is voxelised and which agents it is built for. Metres and degrees.

namespace fpskit {

struct NavBuildSettings {
  float cellSize = 0.25f;       // horizontal voxel size
  float cellHeight = 0.2f;      // vertical voxel size
  float agentRadius = 0.4f;     // walls are kept this far from the walkable area
  float agentHeight = 2.0f;     // headroom needed to walk under something
  float agentMaxClimb = 0.4f;   // highest ledge an agent steps up
  float agentMaxSlope = 45;     // degrees
  float regionMinSize = 8;      // cells (side of a square): smaller islands are dropped
  float regionMergeSize = 20;   // cells: smaller regions merge into neighbours
  float edgeMaxLength = 12;     // metres
  float edgeMaxError = 1.3f;    // cells
  float detailSampleDistance = 6;  // cells
  float detailSampleMaxError = 1;  // cell heights
};

}  // namespace fpskit

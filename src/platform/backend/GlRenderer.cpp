#include "platform/backend/GlRenderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstring>
#include <functional>
#include <tuple>

#include "platform/backend/GlFunctions.h"
#include "platform/backend/PrimitiveMeshes.h"
#include "platform/backend/ProceduralArt.h"
#include "platform/engine/Application.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Transform.h"
#include "platform/engine/World.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/QualityPreset.h"
#include "platform/engine/ui/Backdrop.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/CanvasSpace.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/GuiRecorder.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ModelView.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"

namespace backend {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;
namespace ui = engine::ui;

// --- matrices (column-major, as GL takes them) ---
struct Mat4 {
  // Column after column, so the x translation (row 0, column 3) is m[12]. A new matrix is all
  // zeros, and the builders below set just the entries they need.
  std::array<float, 16> m{};
  float& at(int row, int col) { return m[std::size_t(col * 4 + row)]; }
  float at(int row, int col) const { return m[std::size_t(col * 4 + row)]; }
  // The right-hand matrix acts first on a column vector: perspective * viewMatrix takes a world
  // point to eye space, then to clip space.
  Mat4 operator*(const Mat4& o) const {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) {
        float s = 0;
        for (int k = 0; k < 4; ++k) s += at(i, k) * o.at(k, j);
        r.at(i, j) = s;
      }
    return r;
  }
};

// fovYDeg is the full vertical angle, and depth lands in GL's -1 to 1 range. With n = 1 and f = 3
// the two depth entries are -2 and -3: eye z -1 gives (2 - 3) / 1 = -1 and eye z -3 gives (6 - 3)
// / 3 = 1. n and f must differ and aspect must not be zero.
Mat4 perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 p;
  float t = 1.0f / std::tan(fovYDeg * engine::Mathf::Deg2Rad / 2);
  p.at(0, 0) = t / aspect;
  p.at(1, 1) = t;
  p.at(2, 2) = (f + n) / (n - f);
  p.at(2, 3) = 2 * f * n / (n - f);
  // Puts -z into w. Points ahead of the camera have negative eye z, so their w is positive and the
  // divide by w shrinks distant things.
  p.at(3, 2) = -1;
  return p;
}

// World (left-handed, +z forward) to GL eye space (right-handed, looking down -z).
Mat4 viewMatrix(Vector3 pos, Quaternion rot) {
  Vector3 r = rot * Vector3::right(), u = rot * Vector3::up(), f = rot * Vector3::forward();
  Mat4 v;
  // Negating forward changes the handedness: a point 5 units ahead of the camera gets eye z -5.
  Vector3 rows[3] = {r, u, -f};
  for (int i = 0; i < 3; ++i) {
    v.at(i, 0) = rows[i].x;
    v.at(i, 1) = rows[i].y;
    v.at(i, 2) = rows[i].z;
    // The camera position is projected on the rotated axes before it is subtracted, because the
    // rotation part of the matrix applies before the translation.
    v.at(i, 3) = -Vector3::Dot(rows[i], pos);
  }
  v.at(3, 3) = 1;
  return v;
}

// Points with a*x + b*y + c*z + d >= 0 are on the inner side. The normal (a, b, c) is not scaled
// to length 1.
struct Plane {
  float a, b, c, d;
};

// Reads the view volume straight from the matrix. Each clip coordinate is a row times the point,
// and a visible point has -w <= x, y, z <= w, so x >= -w becomes (row 3 + row 0) times the point
// >= 0. The planes come out as left, right, bottom, top, near, far.
std::array<Plane, 6> frustumPlanes(const Mat4& vp) {
  std::array<Plane, 6> p{};
  auto row = [&](int i) { return std::array<float, 4>{vp.at(i, 0), vp.at(i, 1), vp.at(i, 2), vp.at(i, 3)}; };
  auto r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  auto mk = [](const std::array<float, 4>& a, const std::array<float, 4>& b, float s) {
    return Plane{a[0] + s * b[0], a[1] + s * b[1], a[2] + s * b[2], a[3] + s * b[3]};
  };
  p[0] = mk(r3, r0, 1);
  p[1] = mk(r3, r0, -1);
  p[2] = mk(r3, r1, 1);
  p[3] = mk(r3, r1, -1);
  p[4] = mk(r3, r2, 1);
  p[5] = mk(r3, r2, -1);
  return p;
}

// True when the box lies wholly behind one plane. r is the reach of the box along the normal and d
// the distance of its centre, both scaled by the same normal length, so the planes need no
// normalising. With normal (1, 0, 0), x extent 2 and d = -3, -3 < -2 puts the box out; at d = -1
// it still reaches in. A box beyond a corner of the view can pass this test, which costs a draw
// but never hides anything visible.
bool outside(const std::array<Plane, 6>& planes, const engine::Bounds& b) {
  for (const Plane& p : planes) {
    float r = b.extents.x * std::fabs(p.a) + b.extents.y * std::fabs(p.b) + b.extents.z * std::fabs(p.c);
    float d = p.a * b.center.x + p.b * b.center.y + p.c * b.center.z + p.d;
    if (d < -r) return true;
  }
  return false;
}

// --- shaders ---
// Lit and fogged per vertex: the faces are flat (boxes) or small, so the light is the same as
// per pixel where it matters, and a software rasteriser shades each pixel with a texture fetch and
// one multiply.
const char* kSceneVs = R"(#version 300 es
layout(location=0) in vec3 aPos;
layout(location=1) in vec3 aNormal;
layout(location=2) in vec2 aUv;
layout(location=3) in vec3 aUAxis;
layout(location=4) in vec3 aVAxis;
layout(location=5) in vec3 iPos;
layout(location=6) in vec4 iRot;
layout(location=7) in vec3 iScale;
layout(location=8) in vec4 iColor;
layout(location=9) in vec3 iTile;
uniform mat4 uViewProj;
uniform vec3 uCamPos;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec2 uFog;
uniform float uUnlit;
out vec2 vUv;
out vec4 vColor;
out float vFog;
vec3 rot(vec4 q, vec3 v) { vec3 t = 2.0 * cross(q.xyz, v); return v + q.w * t + cross(q.xyz, t); }
void main() {
  vec3 wp = iPos + rot(iRot, aPos * iScale);
  vec3 s = max(abs(iScale), vec3(1e-4)) * sign(iScale + vec3(1e-9));
  vec3 n = normalize(rot(iRot, aNormal / s));
  vec2 tile = vec2(dot(aUAxis, iTile), dot(aVAxis, iTile));
  tile = mix(vec2(1.0), tile, step(vec2(1e-4), tile));
  vUv = aUv * tile;
  vec3 light = uAmbient + uSunColor * max(dot(n, -uSunDir), 0.0);
  vColor = vec4(iColor.rgb * mix(light, vec3(1.0), uUnlit), iColor.a);
  float fog = uFog.y > uFog.x ? clamp((distance(wp, uCamPos) - uFog.x) / (uFog.y - uFog.x), 0.0, 1.0) : 0.0;
  vFog = fog * (1.0 - uUnlit);
  gl_Position = uViewProj * vec4(wp, 1.0);
}
)";

const char* kSceneFs = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
uniform vec3 uFogColor;
in vec2 vUv;
in vec4 vColor;
in float vFog;
out vec4 oColor;
void main() {
  vec4 base = texture(uTex, vUv) * vColor;
  oColor = vec4(mix(base.rgb, uFogColor, vFog), base.a);
}
)";

const char* kUiVs = R"(#version 300 es
layout(location=0) in vec2 aPos;
layout(location=1) in vec2 aUv;
layout(location=2) in vec4 aColor;
layout(location=3) in float aMode;
uniform vec2 uScale;
uniform vec2 uOffset;
out vec2 vUv;
out vec4 vColor;
out float vMode;
void main() {
  vUv = aUv;
  vColor = aColor;
  vMode = aMode;
  gl_Position = vec4(aPos * uScale + uOffset, 0.0, 1.0);
}
)";

const char* kUiFs = R"(#version 300 es
precision mediump float;
uniform sampler2D uTex;
in vec2 vUv;
in vec4 vColor;
in float vMode;  // 0: colour times the texture, 1: a glyph (the texture's red is coverage), 2: plain colour
out vec4 oColor;
void main() {
  vec4 t = texture(uTex, vUv);
  oColor = vMode > 1.5 ? vColor : vMode > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Returns the shader's name, or 0 with the driver's log in error. A shader that fails is deleted
// here, so the caller has nothing to free.
GLuint compile(GLenum type, const char* src, std::string& error) {
  GLuint s = gl().glCreateShader(type);
  gl().glShaderSource(s, 1, &src, nullptr);
  gl().glCompileShader(s);
  GLint ok = 0;
  gl().glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl().glGetShaderInfoLog(s, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    gl().glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint link(const char* vs, const char* fs, std::string& error) {
  GLuint v = compile(GL_VERTEX_SHADER, vs, error);
  if (!v) return 0;
  GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
  if (!f) {
    gl().glDeleteShader(v);
    return 0;
  }
  GLuint p = gl().glCreateProgram();
  gl().glAttachShader(p, v);
  gl().glAttachShader(p, f);
  gl().glLinkProgram(p);
  // Deleting an attached shader just marks it: it lives until its program is deleted, so nothing
  // else has to keep v and f.
  gl().glDeleteShader(v);
  gl().glDeleteShader(f);
  GLint ok = 0;
  gl().glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl().glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    gl().glDeleteProgram(p);
    return 0;
  }
  return p;
}

GLuint makeTexture(int w, int h, const uint8_t* rgba, bool repeat) {
  GLuint t = 0;
  gl().glGenTextures(1, &t);
  gl().glBindTexture(GL_TEXTURE_2D, t);
  gl().glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  // Only repeating textures get mipmaps below. A mipmap filter on a texture without them would
  // leave it incomplete, and it would sample as black.
  gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, repeat ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
  if (repeat) gl().glGenerateMipmap(GL_TEXTURE_2D);
  return t;
}

// One drawn object, as the scene vertex shader reads it in attribute locations 5 to 9. The field
// order matters to add in render, which fills the struct by position; a new field also needs an
// attribute in init and an input in the shader.
struct Instance {
  float pos[3];
  float rot[4];
  // The shader also divides the normals by this, which keeps them at right angles to surfaces
  // stretched along one axis.
  float scale[3];
  float color[4];
  // Texture repeats along each local axis. The shader picks two of them with aUAxis and aVAxis,
  // and uses 1 where the result is below 0.0001.
  float tile[3];
};

// One vertex of a mesh placed by its instance: the instanced draw's two streams in one, so a
// batch is one plain draw (the same shader reads the same attributes, per vertex).
struct FlatVertex {
  MeshVertex v;
  Instance in;
};

// Instances with equal keys share one draw call. The defaulted comparison gives the map its order:
// by mesh first, then by texture, so a pass visits the batches of one mesh together.
struct BatchKey {
  int mesh;
  GLuint texture;
  bool unlit;
  bool transparent;
  auto operator<=>(const BatchKey&) const = default;
};

// Streams `bytes` into the buffer bound at `target` as new storage: the driver never waits for
// draws still queued on the old contents (a software renderer would otherwise finish its whole
// queued frame first whenever the new data is the old one's size).
void stream(GLenum target, std::size_t bytes, const void* data) {
  gl().glBufferData(target, GLsizeiptr(bytes), nullptr, GL_STREAM_DRAW);
  if (bytes) gl().glBufferSubData(target, 0, GLsizeiptr(bytes), data);
}

struct UiVertex {
  float x, y, u, v, r, g, b, a;
  float mode;  // as the UI shader's vMode
};

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

struct GlRenderer::Impl {
  GLuint sceneProgram = 0, uiProgram = 0;
  struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei count = 0;
  };
  // Every primitive mesh at every level of detail, by slot (kind x levels + level).
  static constexpr std::size_t kMeshSlots = std::size_t(engine::kPrimitiveMeshCount) * PrimitiveMeshes::kDetailLevels;
  static int slot(engine::PrimitiveMesh kind, int detail) { return int(kind) * PrimitiveMeshes::kDetailLevels + detail; }
  static engine::PrimitiveMesh kindOf(int slot) { return engine::PrimitiveMesh(slot / PrimitiveMeshes::kDetailLevels); }
  std::array<GpuMesh, kMeshSlots> meshes;
  GLuint instanceVbo = 0;
  std::array<MeshData, kMeshSlots> meshData;  // for the flattened draws
  // Where the scene's camera is, for each curved mesh's level of detail: its eye, its forward
  // axis and its focal length in pixels of the scene's target (0: every mesh at full detail).
  Vector3 detailEye, detailForward;
  float detailFocal = 0;
  bool adaptiveDetail = true;
  int triangles = 0;  // of the last drawBatches
  bool flatten = false;
  GLuint flatVao = 0, flatVbo = 0, flatIbo = 0;
  std::vector<FlatVertex> flatVerts;
  std::vector<uint32_t> flatIndices;
  GLuint uiVao = 0, uiVbo = 0;
  GLuint white = 0, atlasTex = 0;
  GlyphAtlas atlas;
  bool haveFont = false;
  std::map<std::string, GLuint> textures, sprites;  // by name -> texture; 0: none (warned once)
  std::map<BatchKey, std::vector<Instance>> batches;
  struct Ordered {
    const BatchKey* key;
    std::vector<Instance>* list;
    float nearest;  // squared metres: the first instance's, after its batch is sorted (the farthest for see-through batches)
  };
  std::vector<Ordered> ordered;        // this draw's batches in drawing order
  std::vector<float> distances;        // scratch for the sorts, kept to spare allocations
  std::vector<std::size_t> sorted;
  std::vector<Instance> scratch;
  std::vector<Instance> instanceData;  // this draw's instances, batch after batch
  std::vector<UiVertex> uiVerts;
  GLuint uiTexture = 0;  // of the run being gathered; 0 while it holds plain quads only
  int uiDraws = 0;
  int width = 0, height = 0;
  ui::CanvasSpace space;  // canvas units -> window pixels
  // The off-screen target of a scene drawn below the window's resolution (made on first need,
  // remade when its size changes).
  GLuint sceneFbo = 0, sceneColor = 0, sceneDepth = 0;
  int sceneFboWidth = 0, sceneFboHeight = 0;

  // Binds a colour and depth target of `w` x `h` pixels; false (nothing bound) when the driver
  // cannot make one, so the scene is drawn at the window's resolution instead.
  bool bindSceneTarget(int w, int h) {
    if (!sceneFbo || w != sceneFboWidth || h != sceneFboHeight) {
      releaseSceneTarget();
      gl().glGenFramebuffers(1, &sceneFbo);
      gl().glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
      gl().glGenRenderbuffers(1, &sceneColor);
      gl().glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
      gl().glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
      gl().glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
      gl().glGenRenderbuffers(1, &sceneDepth);
      gl().glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
      gl().glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
      gl().glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
      gl().glBindRenderbuffer(GL_RENDERBUFFER, 0);
      sceneFboWidth = w;
      sceneFboHeight = h;
      if (gl().glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        releaseSceneTarget();
        return false;
      }
    }
    gl().glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    return true;
  }
  void releaseSceneTarget() {
    gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (sceneFbo) gl().glDeleteFramebuffers(1, &sceneFbo);
    if (sceneColor) gl().glDeleteRenderbuffers(1, &sceneColor);
    if (sceneDepth) gl().glDeleteRenderbuffers(1, &sceneDepth);
    sceneFbo = sceneColor = sceneDepth = 0;
    sceneFboWidth = sceneFboHeight = 0;
  }

  GLint u(GLuint prog, const char* name) const { return gl().glGetUniformLocation(prog, name); }
  // The scene program's uniforms, looked up once.
  struct {
    GLint uViewProj = -1, uCamPos = -1, uSunDir = -1, uSunColor = -1, uAmbient = -1, uFogColor = -1, uFog = -1, uTex = -1,
          uUnlit = -1;
  } sceneU;

  struct Lighting {
    Vector3 sunDir;
    Color sun, ambient, fogColor;
    float fogStart = 0, fogEnd = 0;  // no fog when end <= start
  };

  void addInstance(int mesh, GLuint tex, bool unlit, Vector3 pos, Quaternion rot, Vector3 scale, Color c, Vector3 tile) {
    Instance in{{pos.x, pos.y, pos.z}, {rot.x, rot.y, rot.z, rot.w}, {scale.x, scale.y, scale.z}, {c.r, c.g, c.b, c.a},
                {tile.x, tile.y, tile.z}};
    batches[BatchKey{mesh, tex, unlit, c.a < 0.999f}].push_back(in);
  }
  // The level of detail of a `mesh` at `pos` drawn at `scale`: how large its curve is on the
  // screen, by its depth ahead of the camera (and a little larger off the axis, as the
  // perspective stretches it there).
  int detail(engine::PrimitiveMesh mesh, Vector3 pos, Vector3 scale) const {
    if (detailFocal <= 0 || mesh == engine::PrimitiveMesh::Box || mesh == engine::PrimitiveMesh::Quad) return 0;
    const float radius = PrimitiveMeshes::curveRadius(mesh, scale);
    const Vector3 to = pos - detailEye;
    const float dist = to.magnitude();
    const float depth = Vector3::Dot(to, detailForward) - radius;
    if (depth <= 0.05f) return 0;
    return PrimitiveMeshes::detailFor(mesh, radius * detailFocal * std::max(dist, depth) / (depth * depth));
  }
  void addRenderer(engine::World& w, const engine::MeshRenderer& r) {
    Vector3 p, s;
    Quaternion q;
    r.transform().worldPose(p, q, s);
    Vector3 scale = Vector3::Scale(r.size, s);
    Vector3 pos = p + q * Vector3::Scale(r.center, s);
    const engine::Material& mat = r.material;
    GLuint tex = mat.texture.empty() ? 0 : art(w, mat.texture, false);
    Vector3 tile = tex ? Vector3{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)} * mat.textureScale : Vector3{};
    addInstance(slot(r.mesh, detail(r.mesh, pos, scale)), tex, mat.unlit, pos, q, scale, mat.color, tile);
  }
  // Points the bound vertex array's per-instance attributes at the instance buffer from byte
  // `offset` on (a batch's first instance).
  void instanceAttributes(std::size_t offset) const {
    gl().glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    struct Attr { GLuint loc; GLint n; std::size_t off; };
    constexpr Attr attrs[] = {{5, 3, offsetof(Instance, pos)}, {6, 4, offsetof(Instance, rot)}, {7, 3, offsetof(Instance, scale)},
                              {8, 4, offsetof(Instance, color)}, {9, 3, offsetof(Instance, tile)}};
    for (const Attr& a : attrs)
      gl().glVertexAttribPointer(a.loc, a.n, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(offset + a.off));
  }
  void clearBatches() {
    for (auto& [k, v] : batches) v.clear();
  }

  // Draws the batches with the scene program into the current viewport, depth tested: the opaque
  // ones first, then the see-through ones without depth writes. Returns the draws made.
  int drawBatches(const Mat4& vp, Vector3 camPos, const Lighting& l) {
    gl().glEnable(GL_DEPTH_TEST);
    gl().glDepthFunc(GL_LEQUAL);
    gl().glEnable(GL_CULL_FACE);
    gl().glCullFace(GL_BACK);
    // Triangles are counter-clockwise outside in engine space; the view flips one axis.
    gl().glFrontFace(GL_CW);
    gl().glDisable(GL_BLEND);
    gl().glUseProgram(sceneProgram);
    gl().glUniformMatrix4fv(sceneU.uViewProj, 1, GL_FALSE, vp.m.data());
    gl().glUniform3f(sceneU.uCamPos, camPos.x, camPos.y, camPos.z);
    gl().glUniform3f(sceneU.uSunDir, l.sunDir.x, l.sunDir.y, l.sunDir.z);
    gl().glUniform3f(sceneU.uSunColor, l.sun.r, l.sun.g, l.sun.b);
    gl().glUniform3f(sceneU.uAmbient, l.ambient.r, l.ambient.g, l.ambient.b);
    gl().glUniform3f(sceneU.uFogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
    gl().glUniform2f(sceneU.uFog, l.fogStart, l.fogEnd);
    gl().glUniform1i(sceneU.uTex, 0);
    gl().glActiveTexture(GL_TEXTURE0);
    // Opaque things nearest first, so what they hide fails the depth test before it is shaded;
    // see-through things farthest first, so they blend over what lies behind them.
    auto away = [&](const Instance& in) {
      const float dx = in.pos[0] - camPos.x, dy = in.pos[1] - camPos.y, dz = in.pos[2] - camPos.z;
      return dx * dx + dy * dy + dz * dz;
    };
    ordered.clear();
    for (auto& [key, list] : batches) {
      if (list.empty()) continue;
      std::vector<float>& d = distances;
      d.resize(list.size());
      for (std::size_t i = 0; i < list.size(); ++i) d[i] = away(list[i]);
      sorted.resize(list.size());
      for (std::size_t i = 0; i < list.size(); ++i) sorted[i] = i;
      // (A plain copy: the page's compiler does not let a lambda capture a structured binding.)
      const bool farFirst = key.transparent;
      std::sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) { return farFirst ? d[a] > d[b] : d[a] < d[b]; });
      scratch.resize(list.size());
      for (std::size_t i = 0; i < list.size(); ++i) scratch[i] = list[sorted[i]];
      list.swap(scratch);
      ordered.push_back({&key, &list, d[sorted[0]]});
    }
    std::sort(ordered.begin(), ordered.end(), [](const Ordered& a, const Ordered& b) {
      return a.key->transparent != b.key->transparent ? !a.key->transparent : a.key->transparent ? a.nearest > b.nearest : a.nearest < b.nearest;
    });
    struct Draw {
      const BatchKey* key;
      const std::vector<Instance>* list;
      std::size_t first = 0;  // flattened: the draw's first index and index count; else its first instance
      GLsizei count = 0;
    };
    std::vector<Draw> order;  // the opaque batches first
    for (const Ordered& o : ordered) order.push_back({o.key, o.list});
    if (flatten) {
      // Every batch's vertices placed in one buffer, uploaded once; batches that differ only in
      // their mesh are one draw (the opaque ones gathered so: their order does not show).
      auto state = [](const BatchKey& k) {
        return std::tuple(k.transparent, k.texture, k.unlit, PrimitiveMeshes::twoSided(kindOf(k.mesh)));
      };
      auto opaqueEnd = std::find_if(order.begin(), order.end(), [](const Draw& d) { return d.key->transparent; });
      std::stable_sort(order.begin(), opaqueEnd, [&](const Draw& x, const Draw& y) { return state(*x.key) < state(*y.key); });
      flatVerts.clear();
      flatIndices.clear();
      std::vector<Draw> merged;
      for (const Draw& d : order) {
        const MeshData& mesh = meshData[std::size_t(d.key->mesh)];
        if (merged.empty() || state(*merged.back().key) != state(*d.key)) merged.push_back({d.key, d.list, flatIndices.size(), 0});
        for (const Instance& in : *d.list) {
          const auto base = uint32_t(flatVerts.size());
          for (const MeshVertex& v : mesh.vertices) flatVerts.push_back({v, in});
          for (uint16_t i : mesh.indices) flatIndices.push_back(base + i);
        }
        merged.back().count = GLsizei(flatIndices.size() - merged.back().first);
      }
      order = std::move(merged);
      gl().glBindVertexArray(flatVao);
      gl().glBindBuffer(GL_ARRAY_BUFFER, flatVbo);
      stream(GL_ARRAY_BUFFER, flatVerts.size() * sizeof(FlatVertex), flatVerts.data());
      stream(GL_ELEMENT_ARRAY_BUFFER, flatIndices.size() * sizeof(uint32_t), flatIndices.data());
    } else {
      // Every batch's instances in one buffer, uploaded once; each draw reads its own stretch.
      instanceData.clear();
      for (Draw& d : order) {
        d.first = instanceData.size();
        instanceData.insert(instanceData.end(), d.list->begin(), d.list->end());
      }
      gl().glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
      stream(GL_ARRAY_BUFFER, instanceData.size() * sizeof(Instance), instanceData.data());
    }
    triangles = 0;
    for (const Ordered& o : ordered) triangles += int(o.list->size() * meshData[std::size_t(o.key->mesh)].indices.size() / 3);
    bool blending = false;
    int draws = 0;
    for (const Draw& d : order) {
      const BatchKey& key = *d.key;
      if (key.transparent && !blending) {
        blending = true;
        gl().glEnable(GL_BLEND);
        gl().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        gl().glDepthMask(GL_FALSE);
      }
      gl().glBindTexture(GL_TEXTURE_2D, key.texture ? key.texture : white);
      gl().glUniform1f(sceneU.uUnlit, key.unlit ? 1.0f : 0.0f);
      if (PrimitiveMeshes::twoSided(kindOf(key.mesh))) gl().glDisable(GL_CULL_FACE);
      else gl().glEnable(GL_CULL_FACE);
      if (flatten) {
        gl().glDrawElements(GL_TRIANGLES, d.count, GL_UNSIGNED_INT, reinterpret_cast<void*>(d.first * sizeof(uint32_t)));
      } else {
        auto& g = meshes[std::size_t(key.mesh)];
        gl().glBindVertexArray(g.vao);
        instanceAttributes(d.first * sizeof(Instance));
        gl().glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_SHORT, nullptr, GLsizei(d.list->size()));
      }
      ++draws;
    }
    gl().glDepthMask(GL_TRUE);
    gl().glBindVertexArray(0);
    return draws;
  }

  // The UI pass's state, set again after a model view drew in the middle of it.
  void uiState() {
    gl().glViewport(0, 0, width, height);
    gl().glDisable(GL_DEPTH_TEST);
    gl().glDisable(GL_CULL_FACE);
    gl().glEnable(GL_BLEND);
    gl().glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl().glUseProgram(uiProgram);
    gl().glBindVertexArray(uiVao);
  }

  // A model view's model into its widget's rectangle `r` (canvas units), framed by the bounds of
  // its active renderers, the camera `now` seconds round. Returns the draws made.
  int modelView(engine::World& w, const ui::ModelView& mv, const ui::Rect& r, double now) {
    if (!mv.model || !mv.model->activeInHierarchy()) return 0;
    clearBatches();
    detailFocal = 0;  // a model on show is drawn at full detail
    bool any = false;
    engine::Vector3 lo, hi;
    for (engine::MeshRenderer* mr : mv.model->GetComponentsInChildren<engine::MeshRenderer>()) {
      if (!mr->enabled()) continue;
      engine::Bounds b = mr->worldBounds();
      Vector3 bl = b.center - b.extents, bh = b.center + b.extents;
      lo = any ? Vector3{std::min(lo.x, bl.x), std::min(lo.y, bl.y), std::min(lo.z, bl.z)} : bl;
      hi = any ? Vector3{std::max(hi.x, bh.x), std::max(hi.y, bh.y), std::max(hi.z, bh.z)} : bh;
      any = true;
      addRenderer(w, *mr);
    }
    const float s = space.scale;
    const int px = int(std::lround(r.x * s)), py = int(std::lround(r.y * s));
    const int pw = int(std::lround(r.width * s)), ph = int(std::lround(r.height * s));
    if (!any || pw <= 0 || ph <= 0) return 0;
    uiDraw();  // what lies under the model, drawn before it
    const Vector3 centre = (lo + hi) * 0.5f;
    const float radius = std::max((hi - lo).magnitude() * 0.5f, 0.01f);
    const float aspect = float(pw) / float(ph);
    const float halfY = mv.fieldOfView * engine::Mathf::Deg2Rad / 2;
    // The smaller side of the rectangle holds the bounds' sphere.
    const float half = aspect >= 1 ? halfY : std::atan(std::tan(halfY) * aspect);
    const float dist = radius / (std::sin(half) * std::max(mv.fill, 0.05f));
    const Quaternion rot = Quaternion::Euler(mv.pitch, mv.yaw + float(std::fmod(double(mv.spin) * now, 360.0)), 0);
    const Vector3 eye = centre - rot * Vector3::forward() * dist;
    const Mat4 vp = perspective(mv.fieldOfView, aspect, std::max(dist - radius * 1.5f, 0.01f), dist + radius * 1.5f) *
                    viewMatrix(eye, rot);
    gl().glViewport(px, py, pw, ph);
    gl().glEnable(GL_SCISSOR_TEST);
    gl().glScissor(px, py, pw, ph);
    gl().glClear(GL_DEPTH_BUFFER_BIT);
    Lighting l;
    l.sunDir = (rot * mv.lightDirection).normalized();  // the light goes round with the camera
    l.sun = mv.lightColor;
    l.ambient = mv.ambient;
    const int draws = drawBatches(vp, eye, l);
    gl().glDisable(GL_SCISSOR_TEST);
    uiState();
    return draws;
  }

  // Looked up for every textured mesh and image of every frame: no text is built on the way.
  GLuint art(engine::World& w, const std::string& name, bool sprite) {
    std::map<std::string, GLuint>& cache = sprite ? sprites : textures;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    auto pic = sprite ? ProceduralArt::sprite(name) : ProceduralArt::texture(name);
    GLuint t = 0;
    if (pic) t = makeTexture(pic->width, pic->height, pic->rgba.data(), !sprite);
    else
      w.log().warning(std::string("renderer: no ") + (sprite ? "sprite" : "texture") + " named \"" + name +
                      "\"; drawn as a plain tinted quad");
    cache[name] = t;
    return t;
  }

  // --- UI quads ---
  // The frame's quads gather in one vertex list, cut into runs of one texture (plain quads join
  // any run); the list goes up once and each run is one draw (uiDraw, at the end of the UI pass).
  struct UiRun {
    GLuint texture;
    GLint first;
    GLsizei count;
  };
  std::vector<UiRun> uiRuns;
  GLint uiRunStart = 0;
  void uiFlush() {
    const auto end = GLint(uiVerts.size());
    if (end > uiRunStart) uiRuns.push_back({uiTexture, uiRunStart, end - uiRunStart});
    uiRunStart = end;
  }
  void uiDraw() {
    uiFlush();
    if (uiRuns.empty()) return;
    // Glyphs rasterised this frame reach the atlas texture before any quad uses them.
    if (atlas.dirty()) {
      gl().glBindTexture(GL_TEXTURE_2D, atlasTex);
      gl().glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::kSize, GlyphAtlas::kSize, GL_RED, GL_UNSIGNED_BYTE, atlas.pixels().data());
      atlas.clearDirty();
    }
    gl().glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    stream(GL_ARRAY_BUFFER, uiVerts.size() * sizeof(UiVertex), uiVerts.data());
    for (const UiRun& r : uiRuns) {
      gl().glBindTexture(GL_TEXTURE_2D, r.texture ? r.texture : white);
      gl().glDrawArrays(GL_TRIANGLES, r.first, r.count);
      ++uiDraws;
    }
    uiRuns.clear();
    uiVerts.clear();
    uiRunStart = 0;
    uiTexture = 0;
  }
  void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c, GLuint tex,
            bool alphaTex) {
    if (c.a <= 0.001f) return;
    const float mode = alphaTex ? 1.0f : tex ? 0.0f : 2.0f;
    if (mode < 1.5f && tex != uiTexture) {
      if (uiTexture) uiFlush();  // a run of plain quads so far takes this texture
      uiTexture = tex;
    }
    UiVertex a{x0, y0, u0, v1, c.r, c.g, c.b, c.a, mode}, b{x1, y0, u1, v1, c.r, c.g, c.b, c.a, mode};
    UiVertex d{x1, y1, u1, v0, c.r, c.g, c.b, c.a, mode}, e{x0, y1, u0, v0, c.r, c.g, c.b, c.a, mode};
    for (const UiVertex& v : {a, b, d, a, d, e}) uiVerts.push_back(v);
  }
  void rect(const ui::Rect& r, Color c, GLuint tex = 0) { quad(r.x, r.y, r.xMax(), r.yMax(), 0, 0, 1, 1, c, tex, false); }

  // Draws text in a canvas rectangle; returns the end of the last line (for a caret).
  engine::Vector2 text(const std::string& s, const ui::Rect& r, float fontSize, Color c, ui::TextAnchor align) {
    if (!haveFont || fontSize <= 0) return {r.x, r.y};
    GlyphAtlas::Placed placed = atlas.place(s, r, fontSize, align);
    const float scale = placed.scale;
    engine::Vector2 end{r.x, r.y};
    for (const GlyphAtlas::Line& line : placed.lines) {
      float x = line.x, y = line.top;
      for (std::size_t i = 0; i < line.text.size();) {
        const GlyphAtlas::Glyph* g = atlas.glyph(GlyphAtlas::nextCodepoint(line.text, i));
        if (!g) continue;
        if (g->width > 0)
          quad(x, y - float(g->height) * scale, x + float(g->width) * scale, y, g->u0, g->v0, g->u1, g->v1, c, atlasTex, true);
        x += float(g->advance) * scale;
      }
      end = {x, y - placed.lineHeight};
    }
    return end;
  }
};

GlRenderer::GlRenderer() : impl_(std::make_unique<Impl>()) {}

GlRenderer::~GlRenderer() {
  Impl& m = *impl_;
  if (!m.sceneProgram) return;
  m.releaseSceneTarget();
  for (auto& g : m.meshes) {
    gl().glDeleteVertexArrays(1, &g.vao);
    gl().glDeleteBuffers(1, &g.vbo);
    gl().glDeleteBuffers(1, &g.ibo);
  }
  for (auto* cache : {&m.textures, &m.sprites})
    for (auto& [k, t] : *cache)
      if (t) gl().glDeleteTextures(1, &t);
  gl().glDeleteTextures(1, &m.white);
  gl().glDeleteTextures(1, &m.atlasTex);
  gl().glDeleteBuffers(1, &m.instanceVbo);
  gl().glDeleteBuffers(1, &m.flatVbo);
  gl().glDeleteBuffers(1, &m.flatIbo);
  gl().glDeleteVertexArrays(1, &m.flatVao);
  gl().glDeleteBuffers(1, &m.uiVbo);
  gl().glDeleteVertexArrays(1, &m.uiVao);
  gl().glDeleteProgram(m.sceneProgram);
  gl().glDeleteProgram(m.uiProgram);
}

bool GlRenderer::init(std::string& error) {
  Impl& m = *impl_;
  m.sceneProgram = link(kSceneVs, kSceneFs, error);
  if (!m.sceneProgram) return false;
  m.uiProgram = link(kUiVs, kUiFs, error);
  if (!m.uiProgram) return false;
  m.sceneU = {m.u(m.sceneProgram, "uViewProj"), m.u(m.sceneProgram, "uCamPos"),   m.u(m.sceneProgram, "uSunDir"),
              m.u(m.sceneProgram, "uSunColor"), m.u(m.sceneProgram, "uAmbient"), m.u(m.sceneProgram, "uFogColor"),
              m.u(m.sceneProgram, "uFog"),      m.u(m.sceneProgram, "uTex"),     m.u(m.sceneProgram, "uUnlit")};

  gl().glGenBuffers(1, &m.instanceVbo);
  for (int k = 0; k < int(Impl::kMeshSlots); ++k) {
    MeshData d = PrimitiveMeshes::make(Impl::kindOf(k), k % PrimitiveMeshes::kDetailLevels);
    auto& g = m.meshes[std::size_t(k)];
    gl().glGenVertexArrays(1, &g.vao);
    gl().glBindVertexArray(g.vao);
    gl().glGenBuffers(1, &g.vbo);
    gl().glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    gl().glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vertices.size() * sizeof(MeshVertex)), d.vertices.data(), GL_STATIC_DRAW);
    const GLsizei vs = sizeof(MeshVertex);
    gl().glEnableVertexAttribArray(0);
    gl().glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    gl().glEnableVertexAttribArray(1);
    gl().glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    gl().glEnableVertexAttribArray(2);
    gl().glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    gl().glEnableVertexAttribArray(3);
    gl().glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(offsetof(MeshVertex, uAxis)));
    gl().glEnableVertexAttribArray(4);
    gl().glVertexAttribPointer(4, 3, GL_FLOAT, GL_FALSE, vs, reinterpret_cast<void*>(offsetof(MeshVertex, vAxis)));
    gl().glGenBuffers(1, &g.ibo);
    gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    gl().glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * sizeof(uint16_t)), d.indices.data(), GL_STATIC_DRAW);
    g.count = GLsizei(d.indices.size());
    m.meshData[std::size_t(k)] = d;
    // Per-instance attributes from the shared instance buffer.
    m.instanceAttributes(0);
    for (GLuint loc = 5; loc <= 9; ++loc) {
      gl().glEnableVertexAttribArray(loc);
      gl().glVertexAttribDivisor(loc, 1);
    }
  }
  gl().glBindVertexArray(0);
  // The flattened draws: both streams per vertex from one buffer.
  gl().glGenVertexArrays(1, &m.flatVao);
  gl().glBindVertexArray(m.flatVao);
  gl().glGenBuffers(1, &m.flatVbo);
  gl().glBindBuffer(GL_ARRAY_BUFFER, m.flatVbo);
  {
    struct Attr { GLuint loc; GLint n; std::size_t off; };
    const std::size_t mv = offsetof(FlatVertex, v), iv = offsetof(FlatVertex, in);
    const Attr attrs[] = {{0, 3, mv + offsetof(MeshVertex, position)}, {1, 3, mv + offsetof(MeshVertex, normal)},
                          {2, 2, mv + offsetof(MeshVertex, uv)}, {3, 3, mv + offsetof(MeshVertex, uAxis)},
                          {4, 3, mv + offsetof(MeshVertex, vAxis)}, {5, 3, iv + offsetof(Instance, pos)},
                          {6, 4, iv + offsetof(Instance, rot)}, {7, 3, iv + offsetof(Instance, scale)},
                          {8, 4, iv + offsetof(Instance, color)}, {9, 3, iv + offsetof(Instance, tile)}};
    for (const Attr& a : attrs) {
      gl().glEnableVertexAttribArray(a.loc);
      gl().glVertexAttribPointer(a.loc, a.n, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(a.off));
    }
  }
  gl().glGenBuffers(1, &m.flatIbo);
  gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.flatIbo);
  gl().glBindVertexArray(0);

  gl().glGenVertexArrays(1, &m.uiVao);
  gl().glBindVertexArray(m.uiVao);
  gl().glGenBuffers(1, &m.uiVbo);
  gl().glBindBuffer(GL_ARRAY_BUFFER, m.uiVbo);
  gl().glEnableVertexAttribArray(0);
  gl().glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
  gl().glEnableVertexAttribArray(1);
  gl().glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
  gl().glEnableVertexAttribArray(2);
  gl().glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
  gl().glEnableVertexAttribArray(3);
  gl().glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, mode)));
  gl().glBindVertexArray(0);

  const uint8_t whitePx[4] = {255, 255, 255, 255};
  m.white = makeTexture(1, 1, whitePx, false);
  std::string fontError;
  m.haveFont = m.atlas.open(GlyphAtlas::defaultFontPath(), fontError);
  if (!m.haveFont) {
    error = fontError;
    return false;
  }
  gl().glGenTextures(1, &m.atlasTex);
  gl().glBindTexture(GL_TEXTURE_2D, m.atlasTex);
  gl().glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE, m.atlas.pixels().data());
  gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl().glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  m.atlas.clearDirty();
  return true;
}

void GlRenderer::setFlattenInstances(bool on) { impl_->flatten = on; }
void GlRenderer::setAdaptiveDetail(bool on) { impl_->adaptiveDetail = on; }

namespace {
// CPU seconds this thread has run, in milliseconds: what a frame's part cost it, whatever else
// the machine was doing meanwhile.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
}  // namespace

void GlRenderer::render(engine::World& w, int width, int height) {
  auto started = std::chrono::steady_clock::now();
  const double cpuStarted = threadCpuMs();
  Impl& m = *impl_;
  stats_ = {};
  m.width = width;
  m.height = height;
  const engine::RenderEnvironment& env = w.app().render;
  const engine::QualityPreset& quality = engine::QualityPreset::forLevel(w.app().qualityLevel);
  engine::Camera* cam = engine::Camera::main(w);
  // The scene below the window's resolution goes to the off-screen target, scaled up after.
  int sceneW = width, sceneH = height;
  if (cam && quality.renderScale < 1) {
    sceneW = std::max(1, int(std::lround(float(width) * quality.renderScale)));
    sceneH = std::max(1, int(std::lround(float(height) * quality.renderScale)));
  }
  const bool offScreen = (sceneW != width || sceneH != height) && m.bindSceneTarget(sceneW, sceneH);
  if (!offScreen) {
    sceneW = width;
    sceneH = height;
  }
  stats_.sceneWidth = sceneW;
  stats_.sceneHeight = sceneH;
  gl().glViewport(0, 0, sceneW, sceneH);
  gl().glClearColor(env.skyColor.r, env.skyColor.g, env.skyColor.b, 1);
  gl().glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // --- the scene ---
  if (cam) {
    Vector3 cp, cs;
    Quaternion cr;
    cam->transform().worldPose(cp, cr, cs);
    // The quality's draw distance shortens the far plane (so culling drops what lies beyond),
    // and the fog closes in with it so nothing pops out of a clear sky at the limit.
    const float farPlane = quality.drawDistance > 0 ? std::min(cam->farClipPlane, quality.drawDistance) : cam->farClipPlane;
    float fogStart = 0, fogEnd = 0;
    if (env.fog) {
      fogEnd = std::min(env.fogEnd * quality.fogDistanceScale, farPlane);
      fogStart = std::min(env.fogStart * quality.fogDistanceScale, fogEnd * 0.8f);
    } else if (farPlane < cam->farClipPlane) {
      fogEnd = farPlane;
      fogStart = farPlane * 0.6f;
    }
    const Color fogColor = env.fog ? env.fogColor : env.skyColor;
    stats_.drawDistance = farPlane;
    Mat4 vp = perspective(cam->fieldOfView, float(width) / float(std::max(height, 1)), cam->nearClipPlane, farPlane) *
              viewMatrix(cp, cr);
    auto planes = frustumPlanes(vp);
    m.clearBatches();
    m.detailEye = cp;
    m.detailForward = cr * Vector3::forward();
    m.detailFocal = m.adaptiveDetail ? float(sceneH) / (2 * std::tan(cam->fieldOfView * engine::Mathf::Deg2Rad / 2)) : 0;
    for (engine::MeshRenderer* r : w.FindObjectsOfType<engine::MeshRenderer>()) {
      if (!r->enabled() || r->gameObject().layer == ui::ModelView::kLayer) continue;
      if (outside(planes, r->worldBounds())) {
        ++stats_.culled;
        continue;
      }
      m.addRenderer(w, *r);
      ++stats_.instances;
    }
    // Live particle effects as a few small glowing cubes round the emitter, moving with game time.
    for (engine::ParticleSystem* ps : w.FindObjectsOfType<engine::ParticleSystem>()) {
      if (!ps->isAlive()) continue;
      Vector3 at = ps->transform().position();
      float t = ps->time();
      // A larger effect (a blast) has a ring of particles more for each step of its spread.
      const int rings = std::max(1, int(std::lround(std::sqrt(ps->spread))));
      for (int i = 0; i < quality.particlesPerEffect * rings; ++i) {
        float a = float(i) * 1.047f + t * 2 + float(i / 6) * 0.52f;
        float rad = ps->spread * (0.15f + 0.25f * std::fmod(t * 1.5f + float(i) * 0.17f, 1.0f));
        Vector3 p = at + Vector3{std::cos(a) * rad, ps->spread * 0.1f * float(i % 3) + rad * 0.5f, std::sin(a) * rad};
        const float size = 0.08f * ps->spread;
        m.addInstance(Impl::slot(engine::PrimitiveMesh::Box, 0), 0, true, p, Quaternion::identity(), {size, size, size},
                      i % 2 ? Color{1, 0.7f, 0.2f, 1} : Color{0.6f, 0.6f, 0.6f, 1}, {});
        ++stats_.instances;
      }
    }
    Impl::Lighting l;
    l.sunDir = Vector3{0.3f, -1, 0.5f}.normalized();
    l.sun = {1, 0.97f, 0.9f, 1};
    if (engine::Light* light = engine::Light::sun(w)) {
      l.sunDir = light->transform().forward();
      l.sun = {light->color.r * light->intensity, light->color.g * light->intensity, light->color.b * light->intensity, 1};
    }
    l.ambient = env.ambientLight;
    l.fogColor = fogColor;
    l.fogStart = fogStart;
    l.fogEnd = fogEnd;
    stats_.drawCalls += m.drawBatches(vp, cp, l);
    stats_.triangles = m.triangles;
  }
  if (offScreen) {
    // Scaled up into the window with filtering; the UI then goes over it at full resolution.
    gl().glBindFramebuffer(GL_READ_FRAMEBUFFER, m.sceneFbo);
    gl().glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl().glBlitFramebuffer(0, 0, sceneW, sceneH, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl().glBindFramebuffer(GL_FRAMEBUFFER, 0);
    gl().glViewport(0, 0, width, height);
  }

  const auto sceneDone = std::chrono::steady_clock::now();
  stats_.sceneMs = std::chrono::duration<double, std::milli>(sceneDone - started).count();
  stats_.sceneCpuMs = threadCpuMs() - cpuStarted;
  // --- the UI ---
  m.uiState();
  m.space = ui::CanvasSpace::of(width, height, w.app().safeInsets, w.app().overlayInsets);
  const float cScale = m.space.scale;
  // canvas units -> clip space
  gl().glUniform2f(m.u(m.uiProgram, "uScale"), 2 * cScale / float(width), 2 * cScale / float(height));
  gl().glUniform2f(m.u(m.uiProgram, "uOffset"), -1, -1);
  gl().glUniform1i(m.u(m.uiProgram, "uTex"), 0);
  m.uiDraws = 0;
  m.uiTexture = 0;

  std::vector<ui::Canvas*> canvases;
  for (ui::Canvas* c : w.FindObjectsOfType<ui::Canvas>())
    if (c->isActiveAndEnabled()) canvases.push_back(c);
  std::stable_sort(canvases.begin(), canvases.end(), [](ui::Canvas* a, ui::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  double now = w.time().realtimeSinceStartup;
  std::function<void(engine::GameObject&, bool)> walk = [&](engine::GameObject& go, bool isRoot) {
    if (!go.activeInHierarchy()) return;
    if (!isRoot && go.GetComponent<ui::Canvas>()) return;  // drawn in its own turn
    auto* rt = go.GetComponent<ui::RectTransform>();
    if (rt) {
      ui::Rect r = rt->canvasRect();
      if (auto* bd = go.GetComponent<ui::Backdrop>(); bd && bd->enabled()) m.rect({0, 0, m.space.size.x, m.space.size.y}, bd->color);
      if (auto* img = go.GetComponent<ui::Image>(); img && img->enabled()) {
        Color c = mul(img->color, img->sprite.color);
        if (auto* b = go.GetComponent<ui::Button>(); b && b->enabled() && b->targetGraphic.get() == img) c = mul(c, b->currentTint());
        GLuint tex = img->sprite.empty() ? 0 : m.art(w, img->sprite.name, true);
        if (img->type == ui::Image::Type::Filled) {
          float f = img->fillAmount();
          bool vertical = img->fillMethod != ui::Image::FillMethod::Horizontal;
          bool fromEnd = img->fillOrigin == 1;
          float x0 = r.x, x1 = r.xMax(), y0 = r.y, y1 = r.yMax(), u0 = 0, u1 = 1, v0 = 0, v1 = 1;
          if (!vertical) {
            if (fromEnd) { x0 = x1 - r.width * f; u0 = 1 - f; } else { x1 = x0 + r.width * f; u1 = f; }
          } else {
            if (fromEnd) { y0 = y1 - r.height * f; v1 = f; } else { y1 = y0 + r.height * f; v0 = 1 - f; }
          }
          if (f > 0) m.quad(x0, y0, x1, y1, u0, v0, u1, v1, c, tex, false);
        } else {
          m.rect(r, c, tex);
        }
      }
      if (auto* mv = go.GetComponent<ui::ModelView>(); mv && mv->enabled()) stats_.previewDrawCalls += m.modelView(w, *mv, r, now);
      if (auto* s = go.GetComponent<ui::Slider>(); s && s->enabled() && go.transform().childCount() == 0) {
        ui::Rect track{r.x, r.y + r.height * 0.35f, r.width, r.height * 0.3f};
        m.rect(track, {0.2f, 0.2f, 0.2f, 0.9f});
        float f = s->normalizedValue();
        m.rect({track.x, track.y, track.width * f, track.height}, {0.3f, 0.7f, 1, 1});
        m.rect({r.x + r.width * f - r.height * 0.3f, r.y, r.height * 0.6f, r.height}, {0.95f, 0.95f, 0.95f, 1});
      }
      if (auto* t = go.GetComponent<ui::Text>(); t && t->enabled() && !t->text.empty())
        m.text(t->text, r, float(t->fontSize), t->color, t->alignment);
      if (auto* f = go.GetComponent<ui::InputField>(); f && f->enabled() && focusedField_ == f) {
        ui::Rect tr = r;
        float size = 24;
        ui::TextAnchor al = ui::TextAnchor::MiddleLeft;
        if (auto* t = f->textComponent.get()) {
          if (auto* trt = t->GetComponent<ui::RectTransform>()) tr = trt->canvasRect();
          size = float(t->fontSize);
          al = t->alignment;
        }
        // The caret after the text, blinking twice a second in real time.
        if (std::fmod(now, 1.0) < 0.5) {
          engine::Vector2 end = m.text("", tr, size, {0, 0, 0, 0}, al);
          if (auto* t = f->textComponent.get(); t && !t->text.empty()) {
            float w2 = float(m.atlas.measure(t->text)) * size / float(GlyphAtlas::kBasePixels);
            int col = int(al) % 3;
            end.x = col == 0 ? tr.x + w2 : col == 1 ? tr.x + (tr.width + w2) / 2 : tr.xMax();
          }
          float lineH = float(m.atlas.lineHeight()) * size / float(GlyphAtlas::kBasePixels);
          m.rect({end.x + 1, end.y + lineH * 0.1f, 2, lineH * 0.8f}, {0.1f, 0.1f, 0.1f, 1});
        }
      }
    }
    for (int i = 0; i < go.transform().childCount(); ++i) walk(go.transform().GetChild(i)->gameObject(), false);
  };
  for (ui::Canvas* c : canvases)
    if (!c->platformOverlay) walk(c->gameObject(), true);

  // Immediate-mode labels: screen pixels from the top left, over the game's canvases.
  auto& labels = ui::GuiRecorder::of(w).labels();
  for (const auto& e : labels) {
    ui::Rect r{e.rect.x / cScale, (float(height) - e.rect.yMax()) / cScale, e.rect.width / cScale, e.rect.height / cScale};
    if (e.kind == ui::GuiRecorder::Kind::Box) m.rect(r, {0, 0, 0, 0.5f});
    float size = float(e.style.fontSize > 0 ? e.style.fontSize : 16) / cScale;
    m.text(e.text, r, size, e.style.textColor, e.kind == ui::GuiRecorder::Kind::Box ? ui::TextAnchor::UpperCenter : e.style.alignment);
  }
  // The platform's own views over all of it.
  for (ui::Canvas* c : canvases)
    if (c->platformOverlay) walk(c->gameObject(), true);
  m.uiDraw();
  gl().glBindVertexArray(0);
  gl().glDisable(GL_BLEND);
  stats_.uiDrawCalls = m.uiDraws;
  const auto done = std::chrono::steady_clock::now();
  stats_.uiMs = std::chrono::duration<double, std::milli>(done - sceneDone).count();
  stats_.submitMs = std::chrono::duration<double, std::milli>(done - started).count();
}

// Returns the frame as RGB bytes, top row first. It reads as RGBA, a format GL ES guarantees for
// reading back ordinary colour buffers, and then drops the alpha.
std::vector<uint8_t> GlRenderer::readPixels(int width, int height) const {
  std::vector<uint8_t> rgba(std::size_t(width) * std::size_t(height) * 4);
  gl().glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl().glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  std::vector<uint8_t> rgb(std::size_t(width) * std::size_t(height) * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // GL delivers the bottom row first, so with height 3 output row 0 comes from row 2.
      const uint8_t* s = &rgba[(std::size_t(height - 1 - y) * std::size_t(width) + std::size_t(x)) * 4];
      uint8_t* d = &rgb[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 3];
      d[0] = s[0];
      d[1] = s[1];
      d[2] = s[2];
    }
  return rgb;
}

}  // namespace backend

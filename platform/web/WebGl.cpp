// Quads and pictures through WebGL 1.
//
// The vertices go up as the engine hands them over (design points, colour as
// four bytes); the vertex shader maps the design area to the viewport the
// page's fit chose, so the CPU does no per-vertex work. Pictures keep straight
// (not premultiplied) alpha and are blended the way the desktop blends them.
#include "platform/web/WebBackend.h"

#include "platform/Log.h"

#include <GLES2/gl2.h>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Sixteen-bit indices reach 65536 vertices: 16384 quads a draw call.
constexpr int kMostQuadsPerDraw = 16384;

// The design area is 720 x 1280 with its origin at the bottom left, and its half sizes 360 and 640
// map it to GL's -1..1. The point (360, 640) lands on (0, 0) and (720, 1280) on (1, 1), so a
// change of page size needs only a new viewport, not new vertices.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_color;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = vec4(a_position.x / 360.0 - 1.0, a_position.y / 640.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha is multiplied like the other channels but not into them, so the result stays straight
// alpha. The blend functions in endFrame rely on that: they do the multiplying by source alpha.
const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_color;
void main() {
    gl_FragColor = texture2D(u_texture, v_uv) * v_color;
}
)";

// Fixed slots, bound to the shader's names before linking in init, so that both init and endFrame
// can set the vertex pointers without asking the program for them.
enum Attribute : GLuint { kPosition = 0, kUv = 1, kColor = 2 };

// Gives 0 on failure, which GL never uses as a shader name, so init can test the result directly.
// The failed shader is deleted here; a good one belongs to the caller.
GLuint compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[512] = {};
        glGetShaderInfoLog(shader, sizeof info, nullptr, info);
        NV_LOG_ERROR("cannot compile a shader: %s", info);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A missing file and an empty one both come back as no bytes, and upload treats them alike.
std::vector<unsigned char> readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Decodes `path` into a new texture; 0 when the file is missing or not a picture.
GLuint upload(const std::string& path, int& width, int& height, bool& opaque) {
    const std::vector<unsigned char> bytes = readBytes(path);
    if (bytes.empty()) return 0;
    int channels = 0;
    // The last argument asks for four channels whatever the file holds, so a JPEG gets an alpha of
    // 255 and the loop below can read every fourth byte; `channels` receives the file's own count
    // and is not used.
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        NV_LOG_DEBUG("cannot decode %s: %s", path.c_str(), stbi_failure_reason());
        return 0;
    }
    opaque = true;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // Stops at the first pixel whose alpha is below 255. One such pixel is enough to keep the
    // picture blended, since drawQuads turns blending off only for wholly opaque ones.
    for (size_t i = 0; opaque && i < count; ++i) opaque = pixels[i * 4 + 3] == 255;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Any size: no mipmaps and clamped edges, as WebGL 1 asks of such textures.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    // glTexImage2D has taken its own copy by now, so the decoded pixels can go.
    stbi_image_free(pixels);
    return name;
}

}  // namespace

// WebImageLoader

WebImageLoader::~WebImageLoader() {
    for (WebTexture* t : live_) {
        if (t->glName) glDeleteTextures(1, &t->glName);
        delete t;
    }
}

// `out` is written only on success. Its handle points to a WebTexture that the loader owns, valid
// until unload or the loader's end; the address stays the same through restore, where only the GL
// name inside changes.
bool WebImageLoader::load(const std::string& path, Image& out) {
    int w = 0, h = 0;
    bool opaque = false;
    const GLuint name = upload(path, w, h, opaque);
    if (!name) return false;
    auto* t = new WebTexture{path, name, opaque};
    live_.push_back(t);
    ++changes_;
    out.width = w;
    out.height = h;
    out.handle = t;
    return true;
}

void WebImageLoader::unload(void* handle) {
    auto* t = static_cast<WebTexture*>(handle);
    // The pointer is looked up before it is followed, so null, an unknown handle or a second
    // unload does nothing.
    auto it = std::find(live_.begin(), live_.end(), t);
    if (it == live_.end()) return;
    if (t->glName) glDeleteTextures(1, &t->glName);
    live_.erase(it);
    delete t;
    // GL may give a deleted texture's name to the next picture, so equal batches alone do not
    // prove an equal frame; the count makes endFrame draw again.
    ++changes_;
}

// The old GL names died with the old context, so they are overwritten, not deleted. Each file is
// read and decoded again, because no pixels are kept in memory after the first upload.
void WebImageLoader::restore() {
    ++changes_;
    int failed = 0;
    for (WebTexture* t : live_) {
        int w = 0, h = 0;
        t->glName = upload(t->path, w, h, t->opaque);
        if (!t->glName) ++failed;
    }
    NV_LOG_INFO("uploaded %d pictures again after the GL context came back", loadedCount());
    if (failed) NV_LOG_WARN("%d pictures could not be uploaded again; they are drawn as nothing", failed);
}

// WebGlRenderer

WebGlRenderer::~WebGlRenderer() {
    // After a lost context the names mean nothing any more, and before a successful init there is
    // no complete set to delete.
    if (!ready_ || lost_) return;
    glDeleteProgram(program_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteTextures(1, &white_);
}

bool WebGlRenderer::init() {
    // Stays false until the last step, so a failure on the way keeps drawing() false and frames
    // are dropped. contextRestored runs all of this again, since a new context starts with no
    // objects and default state.
    ready_ = false;
    const GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    // Attribute locations take effect at link time, so these calls must come before glLinkProgram.
    glBindAttribLocation(program_, kPosition, "a_position");
    glBindAttribLocation(program_, kUv, "a_uv");
    glBindAttribLocation(program_, kColor, "a_color");
    glLinkProgram(program_);
    // The program still holds both shaders, so GL only marks them here and frees them along with
    // the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        NV_LOG_ERROR("cannot link the drawing program");
        return false;
    }
    glUseProgram(program_);
    // A uniform is set on the program in use, hence glUseProgram first. The sampler reads texture
    // unit 0, the one endFrame makes active.
    glUniform1i(glGetUniformLocation(program_, "u_texture"), 0);

    // The index pattern never changes: one buffer of it for the largest draw.
    std::vector<GLushort> indices;
    indices.reserve(kMostQuadsPerDraw * 6);
    for (int q = 0; q < kMostQuadsPerDraw; ++q) {
        // Quad 1 starts at vertex 4 and gives the triangles 4, 5, 6 and 6, 5, 7. The last quad,
        // 16383, starts at 65532 and ends at 65535, the highest value sixteen bits hold.
        const auto b = static_cast<GLushort>(q * 4);
        // Corners come bottom-left, bottom-right, top-left, top-right.
        const GLushort quad[6] = {b, static_cast<GLushort>(b + 1), static_cast<GLushort>(b + 2),
                                  static_cast<GLushort>(b + 2), static_cast<GLushort>(b + 1),
                                  static_cast<GLushort>(b + 3)};
        indices.insert(indices.end(), quad, quad + 6);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);

    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(kColor);
    // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));

    // Plain colour is a white picture tinted by the vertex colour.
    const unsigned char whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);

    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Mirrors GL's blend switch. It must be set along with glEnable here, or endFrame would skip a
    // change that a new context needs.
    blending_ = true;
    vertices_.reserve(4 * 1024);
    ready_ = true;
    return true;
}

void WebGlRenderer::contextRestored() {
    lost_ = false;
    stale_ = true;
    if (!init()) NV_LOG_ERROR("the GL context came back but cannot draw: the screen stays dark");
}

void WebGlRenderer::setTarget(int bufferWidth, int bufferHeight, const PageFit& area) {
    // At least one pixel each way, so an empty page still gives a valid viewport.
    bufferWidth_ = std::max(1, bufferWidth);
    bufferHeight_ = std::max(1, bufferHeight);
    area_ = area;
    stale_ = true;  // a resized canvas is blank
}

void WebGlRenderer::beginFrame() {
    // Clearing keeps the vectors' memory for the next frame.
    drawCalls_ = 0;
    vertices_.clear();
    batches_.clear();
}

// Only collects: the vertices are copied, so the caller may reuse its array at once, and nothing
// reaches GL before endFrame.
void WebGlRenderer::drawQuads(const Texture* texture, const Vertex* vertices, int quadCount, Blend blend) {
    if (!vertices || quadCount <= 0 || !drawing()) return;
    const auto* t = texture && texture->loaded() ? static_cast<const WebTexture*>(texture->handle()) : nullptr;
    const unsigned name = t && t->glName ? t->glName : white_;
    Mode mode = blend == Blend::Additive ? Mode::Additive : Mode::Alpha;
    // Opaque needs both a picture without see-through pixels (or plain colour) and every corner at
    // alpha 255; a single corner at 254 keeps the whole call blended. Additive quads stay
    // additive, as they must add to what is behind them.
    if (mode == Mode::Alpha && (!t || t->opaque)) {
        bool solid = true;
        for (int i = 0; solid && i < quadCount * 4; ++i) solid = vertices[i].color.a == 255;
        if (solid) mode = Mode::Opaque;
    }
    for (int done = 0; done < quadCount;) {
        // Only the last batch may grow: joining an earlier one would change the order in which
        // overlapping quads are painted. A call for 20000 quads on an empty frame makes batches of
        // 16384 and 3616, the second with firstQuad 16384.
        if (batches_.empty() || batches_.back().texture != name || batches_.back().mode != mode ||
            batches_.back().quads == kMostQuadsPerDraw)
            batches_.push_back({name, mode, static_cast<int>(vertices_.size() / 4), 0});
        Batch& batch = batches_.back();
        const int n = std::min(kMostQuadsPerDraw - batch.quads, quadCount - done);
        vertices_.insert(vertices_.end(), vertices + done * 4, vertices + (done + n) * 4);
        batch.quads += n;
        done += n;
    }
}

void WebGlRenderer::endFrame() {
    // shown_ is left alone, so after muted frames the next one is still compared with what was
    // last drawn.
    if (!drawing()) {
        vertices_.clear();
        batches_.clear();
        return;
    }
    const long changes = images_ ? images_->changes() : 0;
    // The sizes are compared before the bytes, so memcmp never reads past the end of shown_.
    const bool same = !stale_ && changes == shownChanges_ && batches_ == shownBatches_ &&
                      vertices_.size() == shown_.size() &&
                      std::memcmp(vertices_.data(), shown_.data(), vertices_.size() * sizeof(Vertex)) == 0;
    if (same) return;
    stale_ = false;
    shownChanges_ = changes;
    ++framesDrawn_;
    // Black everywhere first: the bars beside a centred design area stay so.
    glViewport(0, 0, bufferWidth_, bufferHeight_);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const int x = static_cast<int>(std::lround(area_.x));
    const int w = static_cast<int>(std::lround(area_.width));
    const int h = static_cast<int>(std::lround(area_.height));
    // With a buffer 1400 high and an area 1280 high placed 20 from the top, y is 1400 - 20 - 1280
    // = 100 from the bottom.
    const int y = bufferHeight_ - static_cast<int>(std::lround(area_.y)) - h;  // GL counts from the bottom
    glViewport(x, y, w, h);
    // The clear above was the whole picture. Recording it as empty lets a following empty frame be
    // skipped.
    if (vertices_.empty()) {
        shown_.clear();
        shownBatches_.clear();
        return;
    }
    glUseProgram(program_);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // The whole frame goes up at once: a buffer remade for every draw costs a
    // software GL more than the drawing.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    for (const Batch& batch : batches_) {
        // Sixteen-bit indices count from the batch's first vertex.
        const size_t base = static_cast<size_t>(batch.firstQuad) * 4 * sizeof(Vertex);
        // The pointers are byte offsets into the bound vertex buffer and move to each batch's
        // start. A batch whose firstQuad is 16384 starts at vertex 65536, which no sixteen-bit
        // index could reach from the start of the buffer.
        glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(base + offsetof(Vertex, x)));
        glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(base + offsetof(Vertex, u)));
        glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(base + offsetof(Vertex, color)));
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        const bool blend = batch.mode != Mode::Opaque;
        // The switch carries over between batches and frames, so GL is called only when it
        // changes.
        if (blend != blending_) {
            if (blend) glEnable(GL_BLEND);
            else glDisable(GL_BLEND);
            blending_ = blend;
        }
        // Additive adds the source colour, scaled by its alpha, and leaves the canvas's alpha as
        // it is; the normal blend weighs the old colour by what the source lets through. Opaque
        // batches set no function, as blending is off for them.
        if (batch.mode == Mode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
        else if (blend) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quads * 6), GL_UNSIGNED_SHORT, nullptr);
        ++drawCalls_;
    }
    // The drawn frame becomes the one to compare with, without a copy, and vertices_ takes over
    // the older frame's memory, which beginFrame clears.
    shown_.swap(vertices_);
    shownBatches_.swap(batches_);
}

}  // namespace engine

// The About window frmAboutKvl: a picture, a block of notice lines and the
// version line, drawn anew at every activation.
#pragma once

#include "common/window_names.h"
#include "platform/model/form.h"
#include "platform/model/picture_box.h"

namespace kv {

class Program;

class frmAboutKvl : public Form {
 public:
  static constexpr WindowId<frmAboutKvl> kWindow{win::frmAboutKvl.name};
  frmAboutKvl(Program& program, WindowSystem& windows);

  PictureBox& Pic1;

  void Form_Load() override;
  void Form_Activate() override;

 private:
  void DrawAboutPage();
  void PaintAboutPicture();

  Program& program_;
  kv::Image pPicture;            // the picture as last loaded
  bool pMissingShown = false;    // the missing-picture message, once per load
};

}  // namespace kv

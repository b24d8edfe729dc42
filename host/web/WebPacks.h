#pragma once

// The screens' packs of pictures, which the page (page/boot.js) fetches while
// the game runs: the engine's question whether a folder of the asset root
// is in yet reaches the page, and asking puts that pack first.
namespace host::web {

void answerPackQuestions();

} // namespace host::web

// English and Brazilian Portuguese. Every interface text is written in
// English in the code; in Portuguese mode it is replaced, just before it is
// drawn or stored, by its row in kPortuguese. The English text is the key,
// compared byte for byte; a text without a row stays English.
//
// [SECTION] TABLE
// [SECTION] LOOKUP
// [SECTION] LOCALE
#include "core/localization.h"

#include "core/state.h"

#include <string.h>

// The position of each code is the app.lang value for that language. Index 0 is "en" and index 1
// is "pt". tr treats app.lang == 1 as Portuguese, and detectLanguage sets 1 when it sees "pt", so
// the order of this array must stay in step with those two. Swapping the entries would leave the
// code and the table disagreeing about which value means Portuguese.
const char *const kLangKeys[2] = {"en", "pt"};
static_assert(sizeof(kLangKeys) / sizeof(kLangKeys[0]) == LANG_COUNT, "one code per language");

// [SECTION] TABLE
// A Portuguese format has the same conversions, in the same order, as its key
// (rows 33, 84, 85, 91, 94, 98, 99, 100, 102, 106 to 109, 113 to 115, 120, 121,
// 123, 133 to 139, 142 to 145, 164 to 166, 168, 173, 174, 199, 204, 208, 210, 223 to 225 and 229).
// Outside ASCII only the 13 accented letters that the text renderer draws may
// appear (á à â ã é ê í ó ô õ ú ü ç).
// clang-format off
const Translation kPortuguese[TRANSLATION_COUNT] = {
    {"Display", "Tela"}, // 0
    {"Fullscreen", "Tela cheia"}, // 1
    {"Aspect", "Proporção"}, // 2
    {"Filter", "Filtro"}, // 3
    {"Integer scaling", "Escala inteira"}, // 4
    {"Colours", "Cores"}, // 5
    {"2P side by side", "2P lado a lado"}, // 6
    {"Full-screen view", "Visão em tela cheia"}, // 7
    {"1P full view", "1P em tela cheia"}, // 8
    {"Map", "Mapa"}, // 9
    {"Speed and time", "Velocidade e tempo"}, // 10
    {"Motion", "Movimento"}, // 11
    {"Smooth motion", "Movimento suave"}, // 12
    {"High frame rate", "Alta taxa de quadros"}, // 13
    {"Ghost car", "Carro fantasma"}, // 14
    {"Auto-save", "Salvar automático"}, // 15
    {"Rumble", "Vibração"}, // 16
    {"Keep music whole", "Música completa"}, // 17
    {"Racing wheel", "Volante"}, // 18
    {"Analog steering", "Direção analógica"}, // 19
    {"Cheats", "Trapaças"}, // 20
    {"Infinite fuel", "Combustível infinito"}, // 21
    {"Off", "Desligado"}, // 22
    {"On", "Ligado"}, // 23
    {"Sharp", "Nítido"}, // 24
    {"Smooth", "Suave"}, // 25
    {"Exact", "Exatas"}, // 26
    {"As on a TV", "Como na TV"}, // 27
    {"Tall road", "Pista alta"}, // 28
    {"With rival", "Com rival"}, // 29
    {"Bottom", "Embaixo"}, // 30
    {"Top", "Em cima"}, // 31
    {"Tab menu", "Menu Tab"}, // 32
    {"In game: %s", "No jogo: %s"}, // 33
    {"Start in fullscreen. Esc leaves it while you play.",
     "Começa em tela cheia. Esc sai dela durante o jogo."}, // 34
    {"Wait for the display's refresh before showing each picture, so it never tears. The game runs at the same speed either way.",
     "Espera a atualização da tela antes de mostrar cada imagem, para que ela nunca se rasgue. O jogo roda na mesma velocidade de qualquer forma."}, // 35
    {"4:3 is the shape a TV showed. 8:7 keeps the SNES pixels square.",
     "4:3 é o formato que uma TV mostrava. 8:7 mantém os pixels do SNES quadrados."}, // 36
    {"Sharp pixels, sharp-bilinear (smooth edges without uneven pixels), or TV scanlines.",
     "Pixels nítidos, sharp-bilinear (bordas suaves sem pixels desiguais) ou scanlines de TV."}, // 37
    {"Scale the picture by whole numbers only, for perfectly even pixels.",
     "Amplia a imagem só por números inteiros, para pixels perfeitamente iguais."}, // 38
    {"Exact SNES colours, or the deeper, richer colours a CRT TV showed.",
     "As cores exatas do SNES, ou as cores mais profundas e ricas de uma TV de tubo."}, // 39
    {"Races fill a wide screen: the road and scenery carry on past the original edges.",
     "As corridas preenchem uma tela larga: a pista e o cenário continuam além das bordas originais."}, // 40
    {"With widescreen on, the two players' views sit side by side, each the full height of the screen.",
     "Com o widescreen ligado, as visões dos dois jogadores ficam lado a lado, cada uma com a altura toda da tela."}, // 41
    {"Your 1-player view fills the screen instead of sharing it with the computer's. Tall road: more road. With rival: your rival stays in the bottom quarter.",
     "A sua visão de 1 jogador preenche a tela em vez de dividi-la com a do computador. Pista alta: mais pista. Com rival: o seu rival fica no quarto de baixo."}, // 42
    {"Where the course map sits in full view: bottom left, or top left.",
     "Onde fica o mapa do circuito em tela cheia: embaixo à esquerda ou em cima à esquerda."}, // 43
    {"Where the speedometer and timer sit in full view: top right, or the bottom right corner.",
     "Onde ficam o velocímetro e o cronômetro em tela cheia: em cima à direita ou no canto inferior direito."}, // 44
    {"The race moves every frame instead of every third (in Zarvel Nova, every second frame), so the road and cars glide instead of stepping.",
     "A corrida se move a cada quadro em vez de a cada três (no Zarvel Nova, a cada dois), então a pista e os carros deslizam em vez de pular."}, // 45
    {"On a 120 Hz or faster display, extra pictures are drawn between frames. Turns on smooth motion too.",
     "Numa tela de 120 Hz ou mais, imagens extras são desenhadas entre os quadros. Liga também o movimento suave."}, // 46
    {"Race against a see-through replay of your best race on each course.",
     "Corra contra um replay transparente da sua melhor corrida em cada circuito."}, // 47
    {"Remember how far you got, so you don't need passwords.",
     "Lembra até onde você chegou, para não precisar de senhas."}, // 48
    {"Gamepad rumble when your car hits something and when nitro fires.",
     "O controle vibra quando o seu carro bate em algo e quando o nitro é acionado."}, // 49
    {"In the original, sound effects take over parts of the music and leave gaps in it. This keeps every part of the music playing under them.",
     "No original, os efeitos sonoros tomam partes da música e deixam buracos nela. Isto mantém todas as partes da música tocando por baixo deles."}, // 50
    {"Logitech G29 or similar: steering, pedals and gear paddles. Not yet tried on a real wheel. Set it up in the Tab menu.",
     "Logitech G29 ou similar: direção, pedais e borboletas de câmbio. Ainda não testado num volante de verdade. Configure no menu Tab."}, // 51
    {"In 1-player races the road is drawn twice as tall, as if seen from higher up: more road ahead, less sky. Your car and the dashboard stay where they are.",
     "Em corridas de 1 jogador a pista fica duas vezes mais alta, como vista de cima: mais pista à frente, menos céu. Seu carro e o painel ficam no lugar."}, // 52
    {"The car turns by as much as you turn the wheel or push the gamepad's left stick, not the original's all-or-nothing left and right.",
     "O carro vira tanto quanto você gira o volante ou empurra o analógico esquerdo do controle, em vez do tudo-ou-nada do original."}, // 53
    {"Your car never uses fuel, so you never need to stop in the pits. The tank stays as full as it started. Computer cars are unaffected.",
     "O seu carro nunca gasta combustível, então você nunca precisa parar no pit. O tanque fica tão cheio quanto começou. Os carros do computador não mudam."}, // 54
    {"READY", "PRONTO"}, // 55
    {"SET UP", "CONFIGURAR"}, // 56
    {"GAME ROM", "ROM DO JOGO"}, // 57
    {"DSP-4 FIRMWARE", "FIRMWARE DSP-4"}, // 58
    {"None chosen", "Nenhum arquivo"}, // 59
    {"Verified: USA cartridge", "Verificada: cartucho EUA"}, // 60
    {"Needed: your own dump", "Falta: seu próprio dump"}, // 61
    {"Verified: DSP-4 program", "Verificado: programa DSP-4"}, // 62
    {"Needed: 8 KB chip dump", "Falta: dump do chip 8 KB"}, // 63
    {"Choosing...", "Aguarde..."}, // 64
    {"ROM file", "Abrir ROM"}, // 65
    {"DSP-4 file", "Abrir DSP-4"}, // 66
    {"Change ROM", "Trocar ROM"}, // 67
    {"Choose ROM", "Escolher ROM"}, // 68
    {"Choose a game", "Escolha um jogo"}, // 69
    {"ready", "pronto"}, // 70
    {"not set up", "não configurado"}, // 71
    {"Left and right switch games.", "Esquerda e direita trocam de jogo."}, // 72
    {"Step 1: the ROM", "Passo 1: a ROM"}, // 73
    {"Your own unmodified dump of the USA cartridge (.sfc, .smc), alone or in a .zip, .7z, .rar, .tar, .gz, .bz2, .xz or .zst archive. You can also drop any game's files on this window.",
     "Um dump seu, sem modificações, do cartucho americano (.sfc, .smc), avulso ou num arquivo .zip, .7z, .rar, .tar, .gz, .bz2, .xz ou .zst. Solte aqui os arquivos de qualquer jogo."}, // 74
    {"Step 2: DSP-4 firmware", "Passo 2: firmware DSP-4"}, // 75
    {"The cartridge's DSP-4 chip has its own program. Its 8192-byte dump is usually named dsp4.bin.",
     "O chip DSP-4 do cartucho tem um programa próprio. O dump de 8192 bytes costuma se chamar dsp4.bin."}, // 76
    {"Ready", "Pronto"}, // 77
    {"Starts the game with these options. Tab (or the gamepad's guide button) opens the options menu while you play.",
     "Inicia o jogo com estas opções. Tab (ou o botão guia do controle) abre o menu de opções durante o jogo."}, // 78
    {"Not ready yet", "Ainda não está pronto"}, // 79
    {"Choose this game's ROM first.", "Escolha primeiro a ROM deste jogo."}, // 80
    {"Choose the DSP-4 firmware first.", "Escolha primeiro o firmware DSP-4."}, // 81
    {"Language", "Idioma"}, // 82
    {"English or Portuguese (Brazil). Left and right choose; the gamepad's Y button or the L key switches from anywhere.",
     "Inglês ou português (Brasil). Esquerda e direita escolhem; o botão Y do controle ou a tecla L troca de qualquer lugar."}, // 83
    {"%s ROM added. It needs the DSP-4 firmware too.",
     "ROM do %s adicionada. Também precisa do firmware DSP-4."}, // 84
    {"%s ROM added: ready to play.", "ROM do %s adicionada: pronto para jogar."}, // 85
    {"DSP-4 firmware added: Zarvel Nova is ready.",
     "Firmware DSP-4 adicionado: o Zarvel Nova está pronto."}, // 86
    {"DSP-4 firmware added. Now the Zarvel Nova ROM.",
     "Firmware DSP-4 adicionado. Agora a ROM do Zarvel Nova."}, // 87
    {"That file couldn't be read.", "Não foi possível ler esse arquivo."}, // 88
    {"That 8 KB file isn't the DSP-4 firmware Zarvel Nova needs.",
     "Esse arquivo de 8 KB não é o firmware DSP-4 do Zarvel Nova."}, // 89
    {"That isn't an unmodified Zarvel, Zarvel 2 or Zarvel Nova (USA) file.",
     "Não é um arquivo original de Zarvel, Zarvel 2 ou Zarvel Nova (EUA)."}, // 90
    {"Couldn't start %s (%s).", "Não foi possível iniciar %s (%s)."}, // 91
    {"D-pad: choose   A: change   L/R: game   Start: play   B: quit",
     "D-pad: escolher   A: mudar   L/R: jogo   Start: jogar   B: sair"}, // 92
    {"Arrows: choose   Enter: change   PgUp/PgDn: game   Space: play   Esc: quit",
     "Setas: escolher  Enter: mudar  PgUp/PgDn: jogo  Espaço: jogar  Esc: sair"}, // 93
    {"Turn on %s.", "Ligue %s."}, // 94
    {"not found", "não encontrado"}, // 95
    {"not a file", "não é um arquivo"}, // 96
    {"not executable", "não é executável"}, // 97
    {"Choose the %s ROM (%s)", "Escolha a ROM do %s (%s)"}, // 98
    {"Choose the DSP-4 firmware (%s)", "Escolha o firmware DSP-4 (%s)"}, // 99
    {"Not found in %s", "Não está em %s"}, // 100
    {"Your file isn't there now. Plug in its card or drive and come back to this window, or choose another file.",
     "Seu arquivo não está lá agora. Conecte o cartão ou disco dele e volte a esta janela, ou escolha outro."}, // 101
    {"The launcher's folder can't be written: your choices are saved in %s",
     "A pasta do launcher não aceita gravação: suas escolhas ficam em %s"}, // 102
    {"made for another system", "feito para outro sistema"}, // 103
    {"Game not found", "Jogo não encontrado"}, // 104
    {"The game can't start", "Não é possível iniciar o jogo"}, // 105
    {"zarvel.exe, the game, isn't in the launcher's folder %s. Put it there and come back to this window.",
     "O zarvel.exe, o jogo, não está na pasta do launcher %s. Coloque-o lá e volte a esta janela."}, // 106
    {"zarvel.exe in the launcher's folder %s is not a file. Put the game there in its place.",
     "O zarvel.exe na pasta do launcher %s não é um arquivo. Coloque o jogo lá no lugar dele."}, // 107
    {"zarvel.exe in %s can't be run. Make it executable (chmod +x zarvel.exe), then come back to this window.",
     "O zarvel.exe em %s não pode ser executado. Torne-o executável (chmod +x zarvel.exe) e volte a esta janela."}, // 108
    {"zarvel.exe in %s is made for another system or processor. Put the game's build for this computer there.",
     "O zarvel.exe em %s é feito para outro sistema ou processador. Coloque lá a versão do jogo para este computador."}, // 109
    {"Menu entries are for Linux: on Windows, make a shortcut to zarvel-launcher.exe instead.",
     "Entradas de menu são para o Linux: no Windows, crie um atalho para o zarvel-launcher.exe."}, // 110
    {"Your home folder is not known: set HOME (or XDG_DATA_HOME) to it and try again.",
     "A sua pasta pessoal não é conhecida: defina HOME (ou XDG_DATA_HOME) com o caminho dela e tente de novo."}, // 111
    {"The launcher's path cannot go into a menu entry: move its folder to a path without control characters and try again.",
     "O caminho do launcher não cabe numa entrada de menu: mova a pasta dele para um caminho sem caracteres de controle e tente de novo."}, // 112
    {"%s could not be written: check that you may write in that folder and try again.",
     "Não foi possível gravar %s: verifique se você pode gravar nessa pasta e tente de novo."}, // 113
    {"%s could not be removed: check that you may change that folder and try again.",
     "Não foi possível remover %s: verifique se você pode alterar essa pasta e tente de novo."}, // 114
    {"Zarvel Launcher is now in your applications menu (%s).",
     "O Zarvel Launcher agora está no seu menu de aplicativos (%s)."}, // 115
    {"Zarvel Launcher is no longer in your applications menu.",
     "O Zarvel Launcher não está mais no seu menu de aplicativos."}, // 116
    {"Zarvel Launcher was not in your applications menu: nothing to remove.",
     "O Zarvel Launcher não estava no seu menu de aplicativos: nada a remover."}, // 117
    {"That archive has a password: unpack it first, then add the file.",
     "Esse arquivo compactado tem senha: descompacte-o primeiro e depois adicione o arquivo."}, // 118
    {"That's one part of a split archive: unpack it first, then add the file.",
     "Isso é só uma parte de um arquivo compactado dividido: descompacte-o primeiro."}, // 119
    {"That archive uses %s compression, which can't be read: unpack it first.",
     "Esse arquivo compactado usa compressão %s, que o launcher não consegue ler: descompacte-o primeiro."}, // 120
    {"%s archives can't be opened: unpack this one first, then add the file.",
     "Arquivos compactados %s não podem ser abertos: descompacte este primeiro e depois adicione o arquivo."}, // 121
    {"That's an archive inside an archive: unpack the outer one first.",
     "Isso é um arquivo compactado dentro de outro: descompacte o de fora primeiro."}, // 122
    {"%s couldn't be saved in the roms folder: make room, then try again.",
     "Não foi possível salvar %s na pasta roms: libere espaço e tente de novo."}, // 123
    {"can't be read", "ilegível"}, // 124
    {"empty file", "arquivo vazio"}, // 125
    {"wrong size", "tamanho errado"}, // 126
    {"other contents", "outro conteúdo"}, // 127
    {"other cartridge", "outro cartucho"}, // 128
    {"damaged/modified", "alterado"}, // 129
    {"unpack it first", "descompacte-o"}, // 130
    {"no game files", "nenhum jogo"}, // 131
    {"no room to save", "sem espaço"}, // 132
    {"Refused: %s", "Recusado: %s"}, // 133
    {"%s is empty.", "%s está vazio."}, // 134
    {"%s is %s; the DSP-4 firmware is 8 KB.", "%s tem %s; o firmware DSP-4 tem 8 KB."}, // 135
    {"%s is %s; the games' ROMs are 512 KB or 1 MB, with or without a 512-byte header.",
     "%s tem %s; as ROMs dos jogos têm 512 KB ou 1 MB, com ou sem um cabeçalho de 512 bytes."}, // 136
    {"%s has the firmware's size, but other contents.", "%s tem o tamanho do firmware, mas outro conteúdo."}, // 137
    {"%s has a ROM's size, but other contents.", "%s tem o tamanho de uma ROM, mas outro conteúdo."}, // 138
    {"%s: its header says \"%s\", %s, version %s.", "%s: o cabeçalho diz \"%s\", %s, versão %s."}, // 139
    {"Its checksum matches: it is another cartridge or version.",
     "A soma de verificação confere: é outro cartucho ou versão."}, // 140
    {"Its checksum doesn't match: the image is damaged or modified.",
     "A soma de verificação não confere: a imagem está danificada ou modificada."}, // 141
    {"Check that %s is still there and that you're allowed to open it.",
     "Verifique se %s ainda está lá e se você tem permissão para abri-lo."}, // 142
    {"File: %s.", "Arquivo: %s."}, // 143
    {"%s holds no game file.", "%s não contém nenhum arquivo dos jogos."}, // 144
    {"region %d", "região %d"}, // 145
    {"Japan", "Japão"}, // 146
    {"USA", "EUA"}, // 147
    {"Europe", "Europa"}, // 148
    {"Sweden", "Suécia"}, // 149
    {"Finland", "Finlândia"}, // 150
    {"Denmark", "Dinamarca"}, // 151
    {"France", "França"}, // 152
    {"Netherlands", "Holanda"}, // 153
    {"Spain", "Espanha"}, // 154
    {"Germany", "Alemanha"}, // 155
    {"Italy", "Itália"}, // 156
    {"China", "China"}, // 157
    {"Indonesia", "Indonésia"}, // 158
    {"Korea", "Coreia"}, // 159
    {"International", "Internacional"}, // 160
    {"Canada", "Canadá"}, // 161
    {"Brazil", "Brasil"}, // 162
    {"Australia", "Austrália"}, // 163
    {"%d added, %d refused: last refused %s (%s).", "Adicionados: %d; recusados: %d (o último: %s, %s)."}, // 164
    {"Found: %s.", "Encontrados: %s."}, // 165
    {"%s ROM", "ROM do %s"}, // 166
    {"DSP-4 firmware", "firmware DSP-4"}, // 167
    {"No game files in %s or its subfolders.", "Nenhum arquivo dos jogos em %s nem nas subpastas."}, // 168
    {"It holds too many files to look through: drop the folder that holds the game files.",
     "Há arquivos demais para examinar: solte a pasta que contém os arquivos dos jogos."}, // 169
    {"Drop the folder that holds them, or the files themselves.",
     "Solte a pasta que os contém, ou os próprios arquivos."}, // 170
    {"File refused", "Arquivo recusado"}, // 171
    {"a folder", "uma pasta"}, // 172
    {"%s is a folder.", "%s é uma pasta."}, // 173
    {"Still in use: %s.", "Continua em uso: %s."}, // 174
    {"Put the game in the launcher's folder.", "Coloque o jogo na pasta do launcher."}, // 175
    {"Put the game there in its place.", "Coloque o jogo lá no lugar dele."}, // 176
    {"Make it executable: chmod +x zarvel.exe", "Torne-o executável: chmod +x zarvel.exe"}, // 177
    {"Put the game's build for this computer there in its place.", "Coloque lá, no lugar dele, a versão do jogo para este computador."}, // 178
    {"Launcher folder", "Pasta do launcher"}, // 179
    {"Home", "Pasta pessoal"}, // 180
    {"Downloads", "Downloads"}, // 181
    {"Documents", "Documentos"}, // 182
    {"not one of the games", "não é de nenhum jogo"}, // 183
    {"archive", "arquivo compactado"}, // 184
    {"archive with game files", "arquivo compactado com jogos"}, // 185
    {"archive that can't be read", "arquivo compactado ilegível"}, // 186
    {"That folder couldn't be opened. Choose another one.", "Não foi possível abrir essa pasta. Escolha outra."}, // 187
    {"This folder holds too much to list: only part of it is shown. Open a folder inside it.", "Esta pasta tem coisas demais para listar: só uma parte aparece. Abra uma pasta dentro dela."}, // 188
    {"up one folder", "pasta acima"}, // 189
    {"All files shown", "Todos os arquivos"}, // 190
    {"Nothing here could be a game file.", "Nada aqui pode ser um arquivo dos jogos."}, // 191
    {"A: open   B: back   L/R: places   Y: all files   X: search", "A: abrir   B: voltar   L/R: locais   Y: tudo   X: buscar"}, // 192
    {"Enter: open  Bksp: up  Tab: places  Ctrl+H: all  F3: search  Esc: close",
     "Enter: abrir  Bksp: subir  Tab: locais  Ctrl+H: tudo  F3: buscar  Esc: sair"}, // 193
    {"The system's file dialog couldn't be shown: choose the file here instead.", "A janela de arquivos do sistema não pôde ser aberta: escolha o arquivo aqui."}, // 194
    {"Searching here and in the folders inside:", "Procurando nesta pasta e nas pastas dentro dela:"}, // 195
    {"Folders: %d  Files looked at: %d  Found: %d", "Pastas: %d  Arquivos: %d  Encontrados: %d"}, // 196
    {"Esc or B: stop", "Esc ou B: parar"}, // 197
    {"Search stopped: nothing found so far.", "Busca interrompida: nada encontrado até agora."}, // 198
    // The game executable: a file that is no program, a start the system gave no words for
    {"not a program", "não é um programa"}, // 199
    {"It is empty or damaged: copy the game there again.", "Ele está vazio ou danificado: copie o jogo para lá de novo."}, // 200
    {"zarvel.exe in %s is not a program: it is empty or damaged. Copy the game there again, then come back to this window.",
     "O zarvel.exe em %s não é um programa: está vazio ou danificado. Copie o jogo para lá de novo e volte a esta janela."}, // 201
    {"Check that zarvel.exe is the game, then try again.", "Confira se o zarvel.exe é mesmo o jogo e tente de novo."}, // 202
    {"the system gave no reason", "o sistema não disse o motivo"}, // 203
    // Archives read by the reader process: one that ran out of time or memory.
    {"That archive is too large or too complex to check: unpack it first, then add the file.",
     "Esse arquivo compactado é grande ou complexo demais para ser verificado: descompacte-o primeiro e depois adicione o arquivo."}, // 204
    // The browser's listing of a folder it could not keep whole.
    {"%d entries of this folder are not shown: it holds more than the list can keep. Open a folder inside it, or search it.",
     "%d itens desta pasta não aparecem: ela tem mais do que a lista comporta. Abra uma pasta dentro dela, ou faça uma busca nela."}, // 205
    {"This folder took too long to read: only part of it is shown. Open a folder inside it, or search it.",
     "Esta pasta demorou demais para ser lida: só uma parte aparece. Abra uma pasta dentro dela, ou faça uma busca nela."}, // 206
    // A chosen file looked at again before the game starts.
    {"%s has changed and is not that game's file any more. Choose the file again.",
     "%s mudou e não é mais o arquivo desse jogo. Escolha o arquivo de novo."}, // 207
    // What stopped a search that found nothing, and what to do: for a dropped folder, and in the browser.
    {"Open the folder that holds them, or search another one.",
     "Abra a pasta que os contém, ou faça a busca em outra."}, // 208
    {"Some of its folders couldn't be read: drop the folder that holds the game files.",
     "Algumas das pastas dela não puderam ser lidas: solte a pasta que contém os arquivos dos jogos."}, // 209
    {"Some of its folders couldn't be read: open the folder that holds the game files and search there.",
     "Algumas das pastas dela não puderam ser lidas: abra a pasta que contém os arquivos dos jogos e busque nela."}, // 210
    {"Looking through it took too long: drop the folder that holds the game files.",
     "Examiná-la levou tempo demais: solte a pasta que contém os arquivos dos jogos."}, // 211
    {"Searching it took too long: open the folder that holds the game files and search there.",
     "A busca nela levou tempo demais: abra a pasta que contém os arquivos dos jogos e busque nela."}, // 212
    {"It holds too many files to search: open the folder that holds the game files and search there.",
     "Há arquivos demais para buscar: abra a pasta que contém os arquivos dos jogos e busque nela."}, // 213
    {"It holds too many folders to look through: drop the folder that holds the game files.",
     "Há pastas demais para examinar: solte a pasta que contém os arquivos dos jogos."}, // 214
    {"It holds too many folders to search: open the folder that holds the game files and search there.",
     "Há pastas demais para buscar: abra a pasta que contém os arquivos dos jogos e busque nela."}, // 215
    {"Any key or button: back to the folder", "Qualquer tecla ou botão: voltar à pasta"}, // 216
    // The browser: a protected archive's verdict.
    {"archive with a password", "arquivo compactado com senha"}, // 217
    // The browser's buttons for the mouse, and the marks of a places row that runs on.
    {"Close", "Fechar"}, // 218
    {"Search here", "Buscar aqui"}, // 219
    {"< %d more", "< mais %d"}, // 220
    {"%d more >", "mais %d >"}, // 221
    // Beside the path of a folder the browser shows cut.
    {"%d not shown", "%d não aparecem"}, // 222
    {"only part shown", "só uma parte aparece"}, // 223
    // The main screen: a path that is empty, a damaged archive
    {"the file", "o arquivo"}, // 224
    {"It is damaged or incomplete: copy it again.", "Ele está danificado ou incompleto: copie-o de novo."}, // 225
    // The footer while a dropped or chosen archive is with the reader.
    {"Checking %s...", "Verificando %s..."}, // 226
};
// clang-format on
static_assert(sizeof(kPortuguese) / sizeof(kPortuguese[0]) == TRANSLATION_COUNT, "one row per translated text");

// [SECTION] LOOKUP

// A linear search: a few dozen lookups per frame over the table's rows is cheap, so
// there is no index or cache to keep in step with the table.
const char *tr(const char *english)
{
    // Any value other than 1 returns the caller's own pointer untouched, with no search. That
    // includes English (0) and any value outside the two languages. The English text serves as
    // both the shown text and the key, so English mode needs no table at all. A caller can
    // therefore pass the result straight to drawing or to a formatter, whatever the mode.
    if (app.lang != 1) return english;
    // Rows are scanned from the first to the last, and the first exact match wins. A repeated
    // English key would leave its later row unreachable. strcmp compares bytes, so case,
    // punctuation and spacing all count: "READY" and "Ready" are separate rows, and "Ready " with
    // a trailing space would find neither. For example, tr("On") in Portuguese mode passes rows 0
    // to 22 and stops at row 23, returning "Ligado". english must point to a string, since strcmp
    // reads it on every row.
    for (int i = 0; i < TRANSLATION_COUNT; i++)
        if (strcmp(english, kPortuguese[i].english) == 0) return kPortuguese[i].portuguese;
    // If no row matches, the English text comes back. A text added to the interface without a row
    // therefore shows in English in Portuguese mode rather than failing. A miss costs a comparison
    // against every one of the TRANSLATION_COUNT rows, which is the most a single lookup can cost.
    return english;
}

// [SECTION] LOCALE

// Portuguese when the system's first preferred language is Portuguese, of
// any country. The choice is not marked as made by the player, so it is not
// saved.
void detectLanguage()
{
    // count starts at zero, so the test below never reads an unset value, whatever the call does
    // with it on failure. A count of zero, like a null array, leaves the language unchanged.
    int count = 0;
    // SDL returns the user's preferred locales in order of preference, most wanted first, or null
    // when it cannot tell. The array is a single allocation, and the language and country strings
    // it points to live inside that allocation. That is why the one SDL_free below releases all of
    // it.
    SDL_Locale **locales = SDL_GetPreferredLocales(&count);
    // Only the first locale is looked at, and only its language field is compared; the country is
    // ignored. So a list starting with {"pt", "BR"} or {"pt", "PT"} sets app.lang to 1. A list
    // starting with {"en", "US"} and followed by {"pt", "BR"} leaves app.lang as it was. The null
    // test on the language field covers an entry with no language. This function never sets
    // English: when the test fails, app.lang keeps whatever value it already held.
    if (locales && count > 0 && locales[0]->language && strcmp(locales[0]->language, "pt") == 0) app.lang = 1;
    // One free releases the array and the strings it holds. Passing null here, when SDL gave no
    // list, does nothing. Nothing read from locales may be kept past this point, since it all
    // lives in the freed block.
    SDL_free(locales);
}

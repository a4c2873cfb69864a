// The 406 recorded words and phrases of the speech file, by token id. Every text opens
// with one space. Ids are the contract with the speech files: never renumber them.
#include "vocabulary/vocabulary.h"

namespace finnish {

const LanglibChar* const kVocabulary[kTokenCount] = {
    // Cardinals, nominative: 0 to 19, then the tens 20 to 90
    u" nolla",  // 0
    u" yksi",  // 1
    u" kaksi",  // 2
    u" kolme",  // 3
    u" neljä",  // 4
    u" viisi",  // 5
    u" kuusi",  // 6
    u" seitsemän",  // 7
    u" kahdeksan",  // 8
    u" yhdeksän",  // 9
    u" kymmenen",  // 10
    u" yksitoista",  // 11
    u" kaksitoista",  // 12
    u" kolmetoista",  // 13
    u" neljätoista",  // 14
    u" viisitoista",  // 15
    u" kuusitoista",  // 16
    u" seitsemäntoista",  // 17
    u" kahdeksantoista",  // 18
    u" yhdeksäntoista",  // 19
    u" kaksikymmentä",  // 20
    u" kolmekymmentä",  // 21
    u" neljäkymmentä",  // 22
    u" viisikymmentä",  // 23
    u" kuusikymmentä",  // 24
    u" seitsemänkymmentä",  // 25
    u" kahdeksankymmentä",  // 26
    u" yhdeksänkymmentä",  // 27
    // Genitive hundreds 100 to 900, genitive thousand
    u" sadan",  // 28
    u" kahdensadan",  // 29
    u" kolmensadan",  // 30
    u" neljänsadan",  // 31
    u" viidensadan",  // 32
    u" kuudensadan",  // 33
    u" seitsemänsadan",  // 34
    u" kahdeksansadan",  // 35
    u" yhdeksänsadan",  // 36
    u" tuhannen",  // 37
    // Nominative hundreds, thousand, partitive thousand
    u" sata",  // 38
    u" kaksisataa",  // 39
    u" kolmesataa",  // 40
    u" neljäsataa",  // 41
    u" viisisataa",  // 42
    u" kuusisataa",  // 43
    u" seitsemänsataa",  // 44
    u" kahdeksansataa",  // 45
    u" yhdeksänsataa",  // 46
    u" tuhat",  // 47
    u" tuhatta",  // 48
    // Genitive fifty, only after a hundred or a thousand
    u" viidenkymmenen",  // 49
    // Adessive 1 to 19 and 20
    u" yhdellä",  // 50
    u" kahdella",  // 51
    u" kolmella",  // 52
    u" neljällä",  // 53
    u" viidellä",  // 54
    u" kuudella",  // 55
    u" seitsemällä",  // 56
    u" kahdeksalla",  // 57
    u" yhdeksällä",  // 58
    u" kymmenellä",  // 59
    u" yhdellätoista",  // 60
    u" kahdellatoista",  // 61
    u" kolmellatoista",  // 62
    u" neljällätoista",  // 63
    u" viidellätoista",  // 64
    u" kuudellatoista",  // 65
    u" seitsemällätoista",  // 66
    u" kahdeksallatoista",  // 67
    u" yhdeksällätoista",  // 68
    u" kahdellakymmenellä",  // 69
    // Genitive 1 to 6 and 11 to 16
    u" yhden",  // 70
    u" kahden",  // 71
    u" kolmen",  // 72
    u" neljän",  // 73
    u" viiden",  // 74
    u" kuuden",  // 75
    u" yhdentoista",  // 76
    u" kahdentoista",  // 77
    u" kolmentoista",  // 78
    u" neljäntoista",  // 79
    u" viidentoista",  // 80
    u" kuudentoista",  // 81
    // Decimal comma and point
    u" pilkku",  // 82
    u" piste",  // 83
    // Unit words: genitive, nominative, partitive
    u" kilometrin",  // 84
    u" kilometri",  // 85
    u" kilometriä",  // 86
    u" metrin",  // 87
    u" metriä",  // 88
    u" mailin",  // 89
    u" maili",  // 90
    u" mailia",  // 91
    u" jaardin",  // 92
    u" jaardia",  // 93
    u" jalan",  // 94
    u" jalkaa",  // 95
    // Mile fractions, alone and after whole miles
    u" kahdeksasosamailin",  // 96
    u" neljännesmailin",  // 97
    u" kolmannesmailin",  // 98
    u" puolen mailin",  // 99
    u" puoli mailia",  // 100
    u" kahden kolmannesmailin",  // 101
    u" kaksi kolmasosa mailia",  // 102
    u" kolmen neljännesmailin",  // 103
    u" kolme neljäsosa mailia",  // 104
    u" ja yhden neljännesosa mailin",  // 105
    u" ja yksi neljännesosa mailia",  // 106
    u" ja yhden kolmasosamailin",  // 107
    u" ja yksi kolmasosamailia",  // 108
    u" ja puoli mailia",  // 109
    u" ja kaksi kolmannesmailia",  // 110
    u" ja kolme neljäsosamailia",  // 111
    // Turn, bear, merge, sharp turn, keep and exit phrases
    u" käänny oikealle",  // 112
    u" käänny vasemmalle",  // 113
    u" kaarra oikealle",  // 114
    u" kaarra vasemmalle",  // 115
    u" liity oikealle",  // 116
    u" liity vasemmalle",  // 117
    u" jyrkkä käännös oikealle",  // 118
    u" jyrkkä käännös vasemmalle",  // 119
    u" pysyttele oikealla",  // 120
    u" pysyttele vasemmalla",  // 121
    u" poistu vasemmalle",  // 122
    u" poistu oikealle",  // 123
    u" poistu",  // 124
    u" liittymään",  // 125
    u" liittymä",  // 126
    u" valitse seuraava",  // 127
    // Choose, choose the n-th (ordinal base 128)
    u" valitse",  // 128
    u" valitse ensimmäinen",  // 129
    u" valitse toinen",  // 130
    u" valitse kolmas",  // 131
    u" valitse neljäs",  // 132
    u" valitse viides",  // 133
    u" valitse kuudes",  // 134
    u" valitse seitsemäs",  // 135
    u" valitse kahdeksas",  // 136
    u" valitse yhdeksäs",  // 137
    u" valitse kymmenes",  // 138
    // Directions, roundabout, connectives, destination words
    u" oikealle",  // 139
    u" keski",  // 140
    u" liikenneympyrässä",  // 141
    u" ja sitten",  // 142
    u" vasen",  // 143
    u" sitten",  // 144
    u" määränpää",  // 145
    u" väliaikainen",  // 146
    u" lopullinen",  // 147
    // Road entry verbs, road types and places, continue, postpositions
    u" aja",  // 148
    u" siirry",  // 149
    u" siirry tielle",  // 150
    u" moottoritielle",  // 151
    u" lautalle",  // 152
    u" valtatielle",  // 153
    u" yksityistielle",  // 154
    u" maksulliselle tielle",  // 155
    u" tietullialueelle",  // 156
    u" tunneliin",  // 157
    u" päällystämättömälle tielle",  // 158
    u" lentokentälle",  // 159
    u" sillalle",  // 160
    u" parkkipaikalle",  // 161
    u" huoltoasemalle",  // 162
    u" liikenneympyrään",  // 163
    u" lentoasemalla",  // 164
    u" sillalla",  // 165
    u" huoltoasemalla",  // 166
    u" parkkipaikalla",  // 167
    u" liikennevaloissa",  // 168
    u" moottoritien tuloliittymässä",  // 169
    u" kaupungin keskustassa",  // 170
    u" tietulliasemalle",  // 171
    u" kaupungin keskustaan",  // 172
    u" lentokenttää",  // 173
    u" tietulliasemaa",  // 174
    u" moottoritien tuloliittymää",  // 175
    u" kaupungin keskustaa",  // 176
    u" nykyistä tietä",  // 177
    u" tee u-käännös",  // 178
    u" jatka",  // 179
    u" suoraan",  // 180
    u" päässä",  // 181
    u" jälkeen",  // 182
    u" seuraa viittoja",  // 183
    u" lähestytään",  // 184
    u" reitti liittyy",  // 185
    // Feature ordinals (ordinal base 185)
    u" ensimmäisen",  // 186
    u" toisella",  // 187
    u" kolmannella",  // 188
    u" neljännellä",  // 189
    u" viidennellä",  // 190
    u" kuudennella",  // 191
    u" seitsemännellä",  // 192
    u" kahdeksannella",  // 193
    u" yhdeksännellä",  // 194
    u" kymmenennellä",  // 195
    // Leave the junction, at the junction, end of road, compass points
    u" poistu liittymästä",  // 196
    u" liittymässä",  // 197
    u" tien päässä",  // 198
    u" pohjoiseen",  // 199
    u" etelään",  // 200
    u" itään",  // 201
    u" länteen",  // 202
    // Traffic report words
    u" reittisi on muuttunut",  // 203
    u" on vähentynyt",  // 204
    u" on lisääntynyt",  // 205
    u" on parantunut",  // 206
    u" on pahentunut",  // 207
    u" on muuttunut",  // 208
    u" ruuhkaa",  // 209
    u" parantuneen liikenteen",  // 210
    u" jonotus",  // 211
    u" liikenneruuhkaa",  // 212
    u" liikennetapahtuma",  // 213
    u" liikennetilanne",  // 214
    u" liikennetapahtumia",  // 215
    u" edessä on",  // 216
    u" reitilläsi",  // 217
    u" on poistunut",  // 218
    // Left, on the left, fixed announcements
    u" vasemmalle",  // 219
    u" vasemmalla",  // 220
    u" laske uudelleen painamalla OK",  // 221
    u" nopeusrajoitus ylitetty",  // 222
    u" äänenvoimakkuus muutettu",  // 223
    u" GPS-sijainti menetetty",  // 224
    u" lasketaan reitti uudelleen",  // 225
    u" lasketaan reitti",  // 226
    u" tee u-käännös, kun se on mahdollinen",  // 227
    // Letters A to Z (character code plus 163)
    u" A",  // 228
    u" B",  // 229
    u" C",  // 230
    u" D",  // 231
    u" E",  // 232
    u" F",  // 233
    u" G",  // 234
    u" H",  // 235
    u" I",  // 236
    u" J",  // 237
    u" K",  // 238
    u" L",  // 239
    u" M",  // 240
    u" N",  // 241
    u" O",  // 242
    u" P",  // 243
    u" Q",  // 244
    u" R",  // 245
    u" S",  // 246
    u" T",  // 247
    u" U",  // 248
    u" V",  // 249
    u" W",  // 250
    u" X",  // 251
    u" Y",  // 252
    u" Z",  // 253
    // Marks, and, out, to the destination, because of
    u" ,",  // 254
    u" ;",  // 255
    u" ja",  // 256
    u" ulos",  // 257
    u" määränpäähän",  // 258
    u" vuoksi",  // 259
    // End-of-utterance recordings of earlier ids
    u" nolla",  // 260
    u" yksi",  // 261
    u" kaksi",  // 262
    u" kolme",  // 263
    u" neljä",  // 264
    u" viisi",  // 265
    u" kuusi",  // 266
    u" seitsemän",  // 267
    u" kahdeksan",  // 268
    u" yhdeksän",  // 269
    u" kymmenen",  // 270
    u" yksitoista",  // 271
    u" kaksitoista",  // 272
    u" kolmetoista",  // 273
    u" neljätoista",  // 274
    u" viisitoista",  // 275
    u" kuusitoista",  // 276
    u" seitsemäntoista",  // 277
    u" kahdeksantoista",  // 278
    u" yhdeksäntoista",  // 279
    u" kaksikymmentä",  // 280
    u" kolmekymmentä",  // 281
    u" neljäkymmentä",  // 282
    u" viisikymmentä",  // 283
    u" kuusikymmentä",  // 284
    u" seitsemänkymmentä",  // 285
    u" kahdeksankymmentä",  // 286
    u" yhdeksänkymmentä",  // 287
    u" sata",  // 288
    u" kaksisataa",  // 289
    u" kolmesataa",  // 290
    u" neljäsataa",  // 291
    u" viisisataa",  // 292
    u" kuusisataa",  // 293
    u" seitsemänsataa",  // 294
    u" kahdeksansataa",  // 295
    u" yhdeksänsataa",  // 296
    u" tuhat",  // 297
    u" käänny oikealle",  // 298
    u" käänny vasemmalle",  // 299
    u" kaarra oikealle",  // 300
    u" kaarra vasemmalle",  // 301
    u" jyrkkä käännös oikealle",  // 302
    u" jyrkkä käännös vasemmalle",  // 303
    u" poistu vasemmalle",  // 304
    u" poistu oikealle",  // 305
    u" liikenneympyrässä",  // 306
    u" tee u-käännös",  // 307
    u" tien päässä",  // 308
    u" reitilläsi",  // 309
    u" vasemmalla",  // 310
    u" määränpäähän",  // 311
    // Fractions, road, lane, inessive ordinals, partitive places, compass points
    u" kahdeksasosa",  // 312
    u" neljäsosa",  // 313
    u" kolmasosa",  // 314
    u" tie",  // 315
    u" tielle",  // 316
    u" kaista",  // 317
    u" oikea",  // 318
    u" väliaikaiseen",  // 319
    u" oikealla",  // 320
    u" ensimmäisessa",  // 321
    u" seitsemännessä",  // 322
    u" moottoritien tuloliittymään",  // 323
    u" liikenneympyrää",  // 324
    u" huoltoasemaa",  // 325
    u" parkkipaikaa",  // 326
    u" liikennevaloja",  // 327
    u" ruuhkan",  // 328
    u" liikennetilanteen",  // 329
    u" liikenneruuhka",  // 330
    u" tietulliasemalla",  // 331
    u" ruuhka",  // 332
    u" matkaa",  // 333
    u" koilliseen",  // 334
    u" luoteeseen",  // 335
    u" kaakkoon",  // 336
    u" lounaaseen",  // 337
    // Sharp turns, lane words, check your direction, keep
    u" käänny jyrkästi oikealle",  // 338
    u" käänny jyrkästi vasemmalle",  // 339
    u" kaistalla",  // 340
    u" tarkista suuntasi",  // 341
    u" keskikaistalla",  // 342
    u" vasemmalta",  // 343
    u" oikealta",  // 344
    u" kaistalta",  // 345
    u" risteys",  // 346
    u" pysyttele",  // 347
    u" keskikaistalta",  // 348
    // Landmark categories, partitive (after " ennen")
    u" pankkia",  // 349
    u" kahvilaa tai pubia",  // 350
    u" autokauppiasta",  // 351
    u" paloasemaa",  // 352
    u" golfkenttää",  // 353
    u" hotellia tai motellia",  // 354
    u" puistoa",  // 355
    u" huoltoasemaa",  // 356
    u" poliisiasemaa",  // 357
    u" rautatieasemaa",  // 358
    u" ravintolaa",  // 359
    u" koulua",  // 360
    u" kauppaa",  // 361
    u" pysäköintitaloa",  // 362
    u" museota",  // 363
    u" apteekkia",  // 364
    u" kirkkoa",  // 365
    u" moskeijaa",  // 366
    u" synagoogaa",  // 367
    // Landmark categories, genitive (before " kohdalla")
    u" pankin",  // 368
    u" kahvilan tai pubin",  // 369
    u" autokauppiaan",  // 370
    u" paloaseman",  // 371
    u" golfkentän",  // 372
    u" hotellin tai motellin",  // 373
    u" puiston",  // 374
    u" huoltoaseman",  // 375
    u" poliisiaseman",  // 376
    u" rautatieaseman",  // 377
    u" ravintolan",  // 378
    u" koulun",  // 379
    u" kaupan",  // 380
    u" pysäköintitalon",  // 381
    u" museon",  // 382
    u" apteekin",  // 383
    u" kirkon",  // 384
    u" moskeijan",  // 385
    u" synagoogan",  // 386
    // Landmark categories, genitive (before " jälkeen")
    u" pankin",  // 387
    u" kahvilan tai pubin",  // 388
    u" autokauppiaan",  // 389
    u" paloaseman",  // 390
    u" golfkentän",  // 391
    u" hotellin tai motellin",  // 392
    u" puiston ja virkistysalueen",  // 393
    u" huoltoaseman",  // 394
    u" poliisiaseman",  // 395
    u" rautatieaseman",  // 396
    u" ravintolan",  // 397
    u" koulun",  // 398
    u" kaupan",  // 399
    u" pysäköintitalon",  // 400
    u" museon",  // 401
    u" apteekin",  // 402
    u" kirkon",  // 403
    u" moskeijan",  // 404
    u" synagoogan",  // 405
};

}  // namespace finnish
